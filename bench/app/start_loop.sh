#!/usr/bin/env bash
# Starts the program many times under Xvfb, each with its own display (xvfb-run -a) and its
# own settings and runtime folders, and keeps every start's output. A start that is still
# running after a few seconds (its window up) is ended by SIGTERM and counts as good; any
# other end (SIGABRT, a crash, an early exit) is listed with its output file.
#
# usage: start_loop.sh ORVESSA [STARTS] [OUTDIR]     (run it under `nice -n 19`)
set -u
exe=$(readlink -f "$1")
starts=${2:-200}
out=${3:-/tmp/kelvane-starts}
mkdir -p "$out"
: > "$out/summary.txt"
for i in $(seq 1 "$starts"); do
  home=$(mktemp -d)
  mkdir -m 700 "$home/run"
  # timeout sits inside xvfb-run, so the exit status is the program's own.
  XDG_RUNTIME_DIR="$home/run" KELVANE_HOME="$home" \
    xvfb-run -a -s "-screen 0 1280x900x24" sh -c 'timeout -s TERM 5 "$0"; echo "exit=$?"' "$exe" \
    > "$out/start-$i.log" 2>&1
  status=$(grep -o 'exit=[0-9]*' "$out/start-$i.log" | tail -1)
  echo "$i ${status:-exit=none} load=$(cut -d' ' -f1 /proc/loadavg)" >> "$out/summary.txt"
  rm -rf "$home"
done
echo "starts: $starts; ends other than the timeout (exit=124):"
grep -v 'exit=124' "$out/summary.txt" || echo "none"
