#!/usr/bin/env bash
# Output that cannot be written (a full disk: /dev/full) is a failure with a message, never a
# success with a truncated or empty result.
set -uo pipefail
cli="$1"; fixtures="$2"
fail=0
check() {
  local err status=0
  err="$("$cli" "$@" 2>&1 >/dev/full)" || status=$?
  if [ "$status" -ne 1 ] || ! grep -q '^orvessa-cli: ' <<<"$err"; then
    echo "orvessa-cli $* into a full disk: status $status, message: $err"; fail=1
  fi
}
check search 'ア？'
check info "$fixtures/print/cross7.crx"
check diagnose "$fixtures/print/work7.crp"
check --help
check info --help
exit $fail
