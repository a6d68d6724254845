#!/usr/bin/env bash
# On a machine where the dependencies are installed, install-deps.sh must finish without
# calling apt-get (or sudo): a second run of run.sh or test.sh needs neither network nor root.
set -euo pipefail
source="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/fake"
for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$work" >"$work/fake/$tool"
  chmod +x "$work/fake/$tool"
done
status=0
PATH="$work/fake:$PATH" bash "$source/scripts/install-deps.sh" || status=$?
if [ -s "$work/calls" ]; then
  echo "install-deps.sh called the package manager again:"
  cat "$work/calls"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "install-deps.sh failed ($status)"; exit 1; }
echo "second run installed nothing"
