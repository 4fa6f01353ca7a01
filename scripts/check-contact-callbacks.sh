#!/usr/bin/env bash
# A contact reaches a component only through the callbacks its type names in ContactCallbacksUsed(); a file that
# overrides one of the six without naming it there (ContactCallbacks::TriggerEnter for OnTriggerEnter, and so on)
# is listed here and fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
for callback in TriggerEnter TriggerStay TriggerExit CollisionEnter CollisionStay CollisionExit; do
  while IFS= read -r file; do
    if ! grep -q "ContactCallbacks::$callback" "$file"; then
      echo "$file overrides On$callback but does not name it in ContactCallbacksUsed()"
      status=1
    fi
  done < <(grep -rlE "void On$callback\(.*\) (override|final)" \
             --include='*.h' --include='*.cpp' engine kit sdk ads meta game scenes app tests bench || true)
done
exit $status
