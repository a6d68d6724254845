#!/usr/bin/env python3
"""Fill benchmark: every grid pattern of bench/fill with several seeds through
`orvessa-cli fill`, reporting the median wall time (loading the words included), the fill
time alone, and peak memory. English patterns use words-en.dic (made here from Debian's
wamerican), katakana ones (jp*) lexilo.dic. With --qxw, Qxw's batch filler runs the English
patterns side by side on the same word list.

usage: bench/fill_bench.py BUILD_DIR [--seeds N] [--timeout S] [--qxw] [--only NAME]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PATTERNS = os.path.join(HERE, "fill")
WAMERICAN = "/usr/share/dict/american-english"


def make_english(folder):
    """words-en.txt as in the recipe (LF, for Qxw) and words-en.dic (CR LF, for Kelvane)."""
    words = set()
    with open(WAMERICAN, encoding="utf-8", errors="replace") as f:
        for line in f:
            w = line.rstrip("\n")
            if 2 <= len(w) <= 15 and w.isascii() and w.isalpha():
                words.add(w.upper())
    ordered = sorted(words)
    txt = os.path.join(folder, "words-en.txt")
    dic = os.path.join(folder, "words-en.dic")
    with open(txt, "w", newline="\n") as f:
        f.write("\n".join(ordered) + "\n")
    with open(dic, "w", newline="") as f:
        f.write("\r\n".join(ordered) + "\r\n")
    return txt, dic, len(ordered)


def run(cmd):
    """Wall seconds, peak resident KB, exit code and standard output of one run."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    return time.monotonic() - start, usage.ru_maxrss, proc.returncode, out.decode("utf-8", "replace")


def qxw_deck(pattern_path, deck_path):
    """The pattern as a Qxw deck: one line of cell numbers per slot."""
    rows = [r.rstrip("\r\n") for r in open(pattern_path, encoding="utf-8") if r.strip()]
    number, n = {}, 0
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != "#":
                number[(x, y)] = n
                n += 1
    lines = []
    h, w = len(rows), len(rows[0])
    for dx, dy in ((1, 0), (0, 1)):
        for y in range(h):
            for x in range(w):
                if (x, y) not in number or (x - dx, y - dy) in number:
                    continue
                run_cells = []
                cx, cy = x, y
                while (cx, cy) in number:
                    run_cells.append(number[(cx, cy)])
                    cx, cy = cx + dx, cy + dy
                if len(run_cells) >= 2:
                    lines.append(" ".join("%02d" % c for c in run_cells))
    with open(deck_path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--seeds", type=int, default=5)
    ap.add_argument("--timeout", type=float, default=60)
    ap.add_argument("--qxw", action="store_true")
    ap.add_argument("--only")
    args = ap.parse_args()
    cli = os.path.join(args.build, "bin", "orvessa-cli")
    lexilo = os.path.join(args.build, "bin", "lexilo.dic")
    work = tempfile.mkdtemp(prefix="kelvane-fill-bench-")
    txt, dic, count = make_english(work)
    print("English list: %d words; katakana list: %s" % (count, lexilo))
    names = sorted(p[:-4] for p in os.listdir(PATTERNS) if p.endswith(".txt"))
    if args.only:
        names = [n for n in names if n == args.only]
    print("| pattern | filled | median wall (s) | median fill (s) | nodes | restarts | peak MB | Qxw wall (s) | Qxw peak MB |")
    print("|---|---|---|---|---|---|---|---|---|")
    for name in names:
        pattern = os.path.join(PATTERNS, name + ".txt")
        words = lexilo if name.startswith("jp") else dic
        walls, fills, peaks, nodes, restarts, outcomes = [], [], [], [], [], []
        for seed in range(1, args.seeds + 1):
            out = os.path.join(work, "%s-%d.txt" % (name, seed))
            wall, peak, code, stdout = run([cli, "fill", pattern, out, "--dict", words, "--seed", str(seed),
                                             "--timeout", str(args.timeout)])
            result = json.loads(stdout.strip().splitlines()[-1]) if stdout.strip() else {}
            walls.append(wall)
            peaks.append(peak / 1024)
            fills.append(result.get("seconds", float("nan")))
            nodes.append(result.get("nodes", 0))
            restarts.append(result.get("restarts", 0))
            outcomes.append({0: "yes", 3: "impossible", 4: "time-out"}.get(code, "error %d" % code))
        qxw_wall, qxw_peak = "", ""
        if args.qxw and not name.startswith("jp"):
            deck = os.path.join(work, name + ".qxd")
            qxw_deck(pattern, deck)
            qw, qp = [], []
            for _ in range(3):
                try:
                    wall, peak, code, _ = run(["timeout", str(args.timeout), "/usr/games/qxw", "-b", "-d", txt, deck])
                except FileNotFoundError:
                    break
                qw.append(wall if code == 0 else float("inf"))
                qp.append(peak / 1024)
            if qw:
                m = statistics.median(qw)
                qxw_wall = "%.2f" % m if m != float("inf") else "> %g" % args.timeout
                qxw_peak = "%.0f" % max(qp)
        filled = "%d/%d" % (outcomes.count("yes"), len(outcomes))
        if outcomes.count("impossible"):
            filled += " (impossible)"
        print("| %s | %s | %.3f | %.4f | %d | %d | %.0f | %s | %s |" % (
            name, filled, statistics.median(walls), statistics.median(fills), statistics.median(nodes),
            statistics.median(restarts), max(peaks), qxw_wall, qxw_peak))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
