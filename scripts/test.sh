#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build and the sanitizer build (scripts/bench.sh builds the
# benchmarks where it runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

echo "== format check"
scripts/format.sh --check

# The presets' own build folders, so a user's default build is never reconfigured or rebuilt here.
for preset in ci sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
