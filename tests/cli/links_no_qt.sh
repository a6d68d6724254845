#!/usr/bin/env bash
# orvessa-cli maps no library of Qt: every command that draws nothing starts without Qt (the
# exports that draw run in the helper orvessa-draw).
set -euo pipefail
cli="$1"
libs="$(ldd "$cli")"
if grep -i "libQt" <<<"$libs"; then
  echo "orvessa-cli loads Qt:"; echo "$libs"; exit 1
fi
echo "orvessa-cli loads no Qt library"
