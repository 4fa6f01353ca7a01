#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (with the benchmarks built) and the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

echo "== format check"
git ls-files '*.h' '*.cpp' | xargs -r clang-format --dry-run --Werror

for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" -DQUORL_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
