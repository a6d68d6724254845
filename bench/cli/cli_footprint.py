#!/usr/bin/env python3
"""What a start of orvessa-cli costs: CPU and peak memory of whole processes, side by side.

usage: cli_footprint.py CLI [BEFORE_CLI] [--runs N] [--dir FOLDER]

Measures an empty run (`--help`: the start-up alone), `search --count 'ア？？ン'` over the
1,000,000-line dictionary big1m.dic (made in FOLDER, default /tmp/kelvane-bench, with
bench/dictionary/make_big1m.py unless it is there already) and a PDF export of a small project
(the one command that draws, so the one that starts Qt). With BEFORE_CLI, an older build is run
in turn with CLI, run for run, so both meet the same load. Every figure is the median of N runs
(default 11): CPU = user + system of the whole process tree (getrusage, microseconds), peak =
the program's largest resident set (GNU time's maximum resident set size). Needs /usr/bin/time.
"""
import os, statistics, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def measure(argv):
    """CPU seconds and peak MB of one run. The program is started by GNU time, a small process of
    its own: a child started straight from this script would carry the script's resident set into
    its peak (the kernel keeps it across exec). The peak is the program's own (time's report); the
    CPU, from wait4 in microseconds, includes time's own start, the same for every program."""
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as null:
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv, stdout=null, stderr=null)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode not in (0, 1):
            raise SystemExit(f"exit {proc.returncode}: {' '.join(argv)}")
        peak_kb = int(report.read().split()[-1])
    return usage.ru_utime + usage.ru_stime, peak_kb / 1024.0


def main():
    args = sys.argv[1:]
    runs, folder = 11, "/tmp/kelvane-bench"
    for flag in ("--runs", "--dir"):
        if flag in args:
            i = args.index(flag)
            if flag == "--runs":
                runs = int(args[i + 1])
            else:
                folder = args[i + 1]
            del args[i : i + 2]
    if not args:
        raise SystemExit(__doc__)
    clis = [("after", os.path.abspath(args[0]))]
    if len(args) > 1:
        clis.insert(0, ("before", os.path.abspath(args[1])))
    os.makedirs(folder, exist_ok=True)
    dic = os.path.join(folder, "big1m.dic")
    if not os.path.exists(dic):
        subprocess.run([sys.executable, os.path.join(ROOT, "bench", "dictionary", "make_big1m.py")], cwd=folder,
                       check=True)
    project = os.path.join(ROOT, "tests", "fixtures", "print", "work7.crp")
    home = tempfile.mkdtemp(prefix="kelvane-footprint-")
    os.environ["KELVANE_HOME"] = home  # never the user's own settings
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    out = os.path.join(home, "w.pdf")
    commands = [
        ("empty run (--help)", ["--help"]),
        ("search --count 'ア？？ン', 1M lines", ["search", "--dict", dic, "--maxlen", "20", "--count", "ア？？ン"]),
        ("export --pdf (draws)", ["export", project, "--pdf", out]),
    ]
    figures = {(c, n): ([], []) for c, _ in commands for n, _ in clis}
    for _ in range(runs):
        for c, argv in commands:
            for n, cli in clis:
                cpu, peak = measure([cli] + argv)
                figures[(c, n)][0].append(cpu)
                figures[(c, n)][1].append(peak)

    print(f"# {runs} runs each, median; before and after run in turn\n")
    names = [n for n, _ in clis]
    print("| command | " + " | ".join(f"{n} CPU | {n} peak" for n in names) +
          (" | after / before |" if len(names) > 1 else " |"))
    print("|---|" + "---|---|" * len(names) + ("---|" if len(names) > 1 else ""))
    for c, _ in commands:
        cells, med = [], {}
        for n in names:
            cpu = statistics.median(figures[(c, n)][0])
            peak = statistics.median(figures[(c, n)][1])
            med[n] = (cpu, peak)
            cells.append(f"{cpu * 1000:.1f} ms | {peak:.1f} MB")
        ratio = ""
        if len(names) > 1:
            (bc, bp), (ac, ap) = med["before"], med["after"]
            ratio = f" | CPU {ac / bc:.2f}×, peak {ap / bp:.2f}×"
        print(f"| {c} | " + " | ".join(cells) + ratio + " |")


if __name__ == "__main__":
    main()
