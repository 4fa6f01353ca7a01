#!/usr/bin/env bash
# Formats every C++ source in place with the root .clang-format; `--check` only reports, and fails on a difference.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[ "${1:-}" = "--check" ] && mode=(--dry-run --Werror)
# Every source file, committed or not; works without git too.
find . \( -path ./build -o -path ./out -o -path ./.git \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 -r clang-format "${mode[@]}"
