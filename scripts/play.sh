#!/usr/bin/env bash
# Sets up, builds and runs the game headless with the autopilot. Extra arguments go to `quorl-runner play`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quorl-runner
exec build/default/quorl-runner play --autopilot "$@"
