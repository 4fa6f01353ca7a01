#!/usr/bin/env bash
# The time scale has one owner (kit/TimeScale): a direct write elsewhere would undo a freezer's hold, so every
# such write outside the engine and that owner is listed here and fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(git grep -n -I -E 'Time::SetTimeScale|Time\(\)\.SetTimeScale' -- kit sdk ads meta game scenes app \
  ':!kit/TimeScale.cpp' || true)
if [ -n "$hits" ]; then
  echo "time scale written past kit::TimeScale:"
  echo "$hits"
  exit 1
fi
