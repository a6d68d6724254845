#!/usr/bin/env bash
# orvessa-cli hands the exports that draw to orvessa-draw, found at a fixed place relative to
# orvessa-cli's own file. A copy of the pair in a portable folder draws with the settings kept
# beside orvessa-cli (not beside the helper); orvessa-cli without its helper refuses to draw with
# a one-line message and writes nothing, while the exports that need no drawing still work.
set -euo pipefail
cli="$1"; helper="$2"; fixtures="$3"; work="$4"
rm -rf "$work"; mkdir -p "$work/home"
export HOME="$work/home" QT_QPA_PLATFORM=offscreen
unset KELVANE_HOME  # the portable folder's own settings are the point
relative="$(python3 -c 'import os, sys; print(os.path.relpath(sys.argv[1], sys.argv[2]))' \
  "$(dirname "$helper")" "$(dirname "$cli")")"
portable="$work/portable"
mkdir -p "$portable/bin" "$portable/bin/$relative"
cp "$cli" "$portable/bin/"
cp "$helper" "$portable/bin/$relative/"
printf '[ExportOption]\r\nBitmapMargin=20\r\n' >"$portable/bin/Orvessa.ini"
"$portable/bin/orvessa-cli" export "$fixtures/print/work7.crp" --png "$work/m.png"
python3 - "$work/m.png" <<'PY'
import struct, sys
d = open(sys.argv[1], "rb").read()
size = struct.unpack(">II", d[16:24])
# 7 cells of 30 px, the frame, and 20 px of margin each side instead of the default 5
assert size == (253, 253), f"{size}: the picture was drawn without the settings beside orvessa-cli"
PY
# A batch run (cron, ssh without a session: no XDG_RUNTIME_DIR) that succeeds prints nothing on stderr.
err="$(env -u XDG_RUNTIME_DIR "$portable/bin/orvessa-cli" export "$fixtures/print/work7.crp" --pdf "$work/quiet.pdf" \
  2>&1 >/dev/null)"
[ -z "$err" ] && [ -s "$work/quiet.pdf" ] || { echo "a successful export wrote to stderr: $err"; exit 1; }
# The helper's exit status and error reach the caller unchanged.
status=0
err="$("$portable/bin/orvessa-cli" export "$work/missing.crp" --pdf "$work/x.pdf" 2>&1 >/dev/null)" || status=$?
[ "$status" -eq 1 ] || { echo "a missing project gave status $status"; exit 1; }
grep -q "^orvessa-cli: " <<<"$err" || { echo "unexpected error: $err"; exit 1; }

lone="$work/lone"
mkdir -p "$lone"
cp "$cli" "$lone/"
export KELVANE_HOME="$work/home"
status=0
err="$("$lone/orvessa-cli" export "$fixtures/print/work7.crp" --pdf "$work/lone.pdf" 2>&1)" || status=$?
[ "$status" -eq 1 ] || { echo "drawing without the helper gave status $status: $err"; exit 1; }
[ "$(wc -l <<<"$err")" -eq 1 ] && grep -q "^orvessa-cli: .*orvessa-draw.*missing" <<<"$err" ||
  { echo "unclear message without the helper: $err"; exit 1; }
[ ! -e "$work/lone.pdf" ] || { echo "a file was written without the helper"; exit 1; }
"$lone/orvessa-cli" export "$fixtures/print/work7.crp" --csv "$work/lone.csv"
[ -s "$work/lone.csv" ] || { echo "the CSV export needs the helper"; exit 1; }
echo "drawing helper found, used and missed as expected"
