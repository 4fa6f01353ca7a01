#!/usr/bin/env bash
# An include names its header from the project root; one that climbs with ".." can step out of a layer's
# include root into a layer it may not see, so every such include is listed here and fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(git grep -n -I -E '#include "[^"]*\.\./' -- '*.h' '*.cpp' || true)
if [ -n "$hits" ]; then
  echo "includes that climb with \"..\":"
  echo "$hits"
  exit 1
fi
