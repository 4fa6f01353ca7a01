#!/usr/bin/env bash
# Sets up, builds and runs the game headless with the autopilot. Extra arguments go to `quorl-runner play`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The build's own output is kept out of the way of the game's; it is shown when the build fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "play: building quorl-runner" >&2
if ! { cmake --preset default && cmake --build --preset default --target quorl-runner; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
build/default/quorl-runner play --autopilot "$@"
