#!/usr/bin/env bash
# The world walks a component's OnUpdate, OnLateUpdate and OnFixedUpdate only when its type names them in
# FrameCallbacksUsed(); a file that overrides one of them without naming any is listed here and fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r file; do
  if ! grep -q "FrameCallbacksUsed" "$file"; then
    echo "$file overrides a frame callback but does not name it in FrameCallbacksUsed()"
    status=1
  fi
done < <(grep -rlE "void On(Update|LateUpdate|FixedUpdate)\(\) (override|final)" \
           --include='*.h' --include='*.cpp' engine kit sdk ads meta game scenes app tests bench || true)
exit $status
