#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (with the benchmarks built) and the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

echo "== format check"
# Every source file, committed or not; works without git too.
find . \( -path ./build -o -path ./out -o -path ./.git \) -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 -r clang-format --dry-run --Werror

for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" -DQUORL_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
