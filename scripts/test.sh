#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build and the sanitizer build. The normal build also compiles
# the benchmarks, so that a change cannot break them unseen (scripts/bench.sh runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

# The two builds take about 11 GB from a clean checkout; a full disk would otherwise fail half-way through a
# compile with a message about a temporary file.
free_kb=$(df -Pk . | awk 'NR == 2 {print $4}')
if [ "${free_kb:-0}" -lt $((12 * 1024 * 1024)) ]; then
  echo "warning: $((free_kb / 1024 / 1024)) GB free here; a build from scratch needs about 11 GB" >&2
fi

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
