#!/usr/bin/env python3
"""Dictionary load and wildcard search, whole processes side by side with iconv and ripgrep.

usage: dictionary_table.py CLI [BEFORE_CLI] [--runs N] [--dir FOLDER] [--bench BENCH_DICTIONARY]
                           [--bench-before OLDER_BENCH_DICTIONARY]

CLI is the orvessa-cli to measure; BEFORE_CLI (optional) an older build of it to put beside
it. Makes the benchmark dictionaries (0.1M, 1M and 4M lines, with make_big1m.py beside this
script; needs Debian's mecab-ipadic) in FOLDER (default /tmp/kelvane-bench) unless they are
there already, then prints one table. With --bench, the in-process build of bench_dictionary
is put beside iconv into a preallocated buffer (wall time and the CPU of every thread);
--bench-before adds an older bench_dictionary's figures. Every figure is the median CPU time (user + system) or
peak memory of N runs (default 5) made in this one run, so the ratios compare like with like
on a busy machine. Needs GNU time (/usr/bin/time), iconv (libc-bin) and rg (Debian package ripgrep); a missing one
leaves its rows out.
"""
import os, random, shutil, statistics, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = [(100000, "big100000"), (1000000, "big1m"), (4000000, "big4000000")]


def make_dictionaries(folder):
    os.makedirs(folder, exist_ok=True)
    for count, name in SIZES:
        if not os.path.exists(os.path.join(folder, name + ".dic")):
            print(f"making {name}.dic ...", file=sys.stderr)
            subprocess.run([sys.executable, os.path.join(HERE, "make_big1m.py"), str(count)], cwd=folder, check=True)


def run(argv, stdout=subprocess.DEVNULL, stdin=None):
    """CPU seconds (user + system) and peak memory (MB) of one process. The process is
    started by /usr/bin/time: a child started straight from this script would inherit the
    script's own peak memory in its figure (the kernel keeps it across exec)."""
    with tempfile.NamedTemporaryFile("r") as report:
        proc = subprocess.run(["/usr/bin/time", "-f", "%U %S %M", "-o", report.name] + argv, stdout=stdout,
                              stderr=subprocess.DEVNULL, stdin=stdin)
        if proc.returncode not in (0, 1):
            raise SystemExit(f"failed: {' '.join(argv)}")
        user, system, peak_kb = report.read().split()[-3:]
    return float(user) + float(system), int(peak_kb) / 1024.0


def median(argv, runs, stdin_path=None):
    cpu, mem = [], []
    for _ in range(runs):
        stdin = open(stdin_path, "rb") if stdin_path else None
        c, m = run(argv, stdin=stdin)
        if stdin:
            stdin.close()
        cpu.append(c)
        mem.append(m)
    return statistics.median(cpu), statistics.median(mem)


def mixed_patterns(dic_utf8, path, count=1000):
    """1000 patterns of every kind the window takes: letters with ？, ＊ at either end or
    inside, bracket sets, and digit patterns (equal and different letters)."""
    words = [w for w in open(dic_utf8, encoding="utf-8", newline="").read().split("\r\n") if 2 <= len(w) <= 20]
    rng = random.Random(11)
    out = []
    for i in range(count):
        w = rng.choice(words)
        kind = i % 5
        if kind == 0:  # some letters unknown
            p = "".join(c if rng.random() < 0.4 else "？" for c in w)
        elif kind == 1:  # prefix or suffix with a star
            k = rng.randint(1, min(3, len(w)))
            p = w[:k] + "＊" if rng.random() < 0.5 else "＊" + w[-k:]
        elif kind == 2:  # digits: the word's letter pattern
            seen = {}
            p = "".join(seen.setdefault(c, "１２３４５６７８９０"[len(seen) % 10]) for c in w[:8])
        elif kind == 3:  # a bracket set and unknown letters
            p = "［" + w[0] + rng.choice("アイウカサ") + "］" + "？" * (len(w) - 1)
        else:  # one fixed letter, the rest unknown
            k = rng.randrange(len(w))
            p = "？" * k + w[k] + "？" * (len(w) - k - 1)
        out.append(p)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    args = sys.argv[1:]
    runs, folder = 5, "/tmp/kelvane-bench"
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i : i + 2]
    if "--dir" in args:
        i = args.index("--dir")
        folder = args[i + 1]
        del args[i : i + 2]
    benches = []  # (label, bench_dictionary)
    for flag, label in (("--bench-before", "before"), ("--bench", "after")):
        if flag in args:
            i = args.index(flag)
            benches.append((label, os.path.abspath(args[i + 1])))
            del args[i : i + 2]
    if not args:
        raise SystemExit(__doc__)
    clis = [("after", os.path.abspath(args[0]))]
    if len(args) > 1:
        clis.insert(0, ("before", os.path.abspath(args[1])))
    make_dictionaries(folder)
    os.chdir(folder)
    have_rg = shutil.which("rg") is not None
    have_iconv = shutil.which("iconv") is not None

    rows = []  # (measure, figures…)

    def count_cmd(cli, name):
        return [cli, "search", "--dict", name + ".dic", "--maxlen", "20", "--count", "ア？？ン"]

    print(f"# {runs} runs each, median; CPU = user + system seconds; one run side by side\n")
    # 1. The count on 1M lines against iconv and rg over the same file.
    ref_iconv = median(["iconv", "-f", "CP932", "-t", "UTF-32LE", "big1m.dic"], runs) if have_iconv else None
    ref_rg = median(["rg", "-c", "^ア..ン\r?$", "big1m.utf8"], runs) if have_rg else None
    print("| measure | " + " | ".join(n for n, _ in clis) + " | reference | ratio (" + clis[-1][0] + ") |")
    print("|---|" + "---|" * len(clis) + "---|---|")
    counted = {n: median(count_cmd(c, "big1m"), runs) for n, c in clis}
    cells = " | ".join(f"{counted[n][0]:.3f} s" for n, _ in clis)
    if ref_iconv:
        ratios = ", ".join(f"{n} {counted[n][0] / ref_iconv[0]:.1f}×" for n, _ in clis)
        print(f"| search --count 'ア？？ン', 1M lines, CPU | {cells} | iconv CP932→UTF-32LE {ref_iconv[0]:.3f} s | {ratios} |")
    if ref_rg:
        ratios = ", ".join(f"{n} {counted[n][0] / ref_rg[0]:.1f}×" for n, _ in clis)
        print(f"| same | {cells} | rg -c '^ア..ン\\r?$' (UTF-8 copy) {ref_rg[0]:.3f} s | {ratios} |")
    size_mb = os.path.getsize("big1m.dic") / (1 << 20)
    cells = " | ".join(f"{counted[n][1]:.0f} MB" for n, _ in clis)
    ratios = ", ".join(f"{n} {counted[n][1] / size_mb:.1f}× the file" for n, _ in clis)
    print(f"| peak memory, same command | {cells} | the file {size_mb:.1f} MB | {ratios} |")

    # 2. Growth with the dictionary: peak memory, and the per-query cost of 1000 mixed
    #    patterns (the patterns run minus one plain count, over 1000).
    for count, name in SIZES:
        mixed_patterns(name + ".utf8", name + ".patterns")
        size_mb = os.path.getsize(name + ".dic") / (1 << 20)
        base = {n: median(count_cmd(c, name), runs) for n, c in clis}
        pats = {
            n: median([c, "search", "--dict", name + ".dic", "--maxlen", "20", "--patterns", name + ".patterns"], runs)
            for n, c in clis
        }
        per = {n: max(pats[n][0] - base[n][0], 0) / 1000 * 1000 for n, _ in clis}
        cells = " | ".join(f"{base[n][0]:.3f} s, {base[n][1]:.0f} MB ({base[n][1] / size_mb:.1f}×)" for n, _ in clis)
        print(f"| {count:,} lines ({size_mb:.0f} MB): load + count, CPU, peak | {cells} | | |")
        cells = " | ".join(f"{per[n]:.3f} ms" for n, _ in clis)
        print(f"| {count:,} lines: per query, 1000 mixed patterns | {cells} | | |")

    # 3. In process: the database build against iconv alone over the same 1M-line file.
    #    The build uses a helper thread, so both the wall time and the CPU of every thread
    #    are shown; iconv is single-threaded.
    for label, path in benches:
        env = dict(os.environ, KELVANE_BENCH_DICTIONARY=os.path.join(folder, "big1m.dic"))
        out = subprocess.run(
            [path, "--benchmark_filter=BM_BuildDatabase|BM_Iconv", "--benchmark_format=json"],
            env=env, capture_output=True, text=True, check=True).stdout
        import json
        results = {b["name"].split("/iterations")[0]: (b["real_time"], b["cpu_time"])
                   for b in json.loads(out)["benchmarks"]}
        pre = results.get("BM_IconvIntoPreallocatedBuffer")
        for name, (wall, cpu) in results.items():
            ratio = f"{wall / pre[0]:.2f}× wall, {cpu / pre[1]:.2f}× CPU of iconv into a preallocated buffer" if pre else ""
            print(f"| in process ({label}): {name}, 1M lines | {wall:.1f} ms wall, {cpu:.1f} ms CPU | | | {ratio} |")

if __name__ == "__main__":
    main()
