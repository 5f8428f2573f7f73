#!/usr/bin/env python3
"""How idcard verify (in each output format) and verify --column scale with threads: wall
time of each on N cores (the process limited to the first N cores of --cores, --threads N;
with --no-pin it may run on every core, which a shared machine's scheduler fills best) against
one, on the numbers repeated to --lines lines and the table of them (make_table.py) repeated
alike, both read from a regular file. The output goes to /dev/null: a write there costs
nothing, so that what is measured is idcard's own work. Written to a file or a pipe, the
kernel's copy of the output (one writer at a time, whatever the thread count) would be timed
too, the same on every thread count, and would bound the speed-up of any program. The runs
are interleaved (every command once per round) and the median of the rounds is taken; CPU
time (user + system of all threads) is printed beside the wall time, and the load average
before and after.

Usage: measure_threads.py --idcard IDCARD --numbers FILE --table FILE [--lines N]
                          [--rounds N] [--cores LIST | --no-pin] [--counts 1,2,4,8]
                          [--commands verify,--json,--csv,--invalid-only,--column]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# What each command adds to "verify", and whether it reads the table.
COMMANDS = {"verify": ([], False), "--json": (["--json"], False), "--csv": (["--csv"], False),
            "--invalid-only": (["--invalid-only"], False), "--column": (["--column", "2"], True)}


def run(argv, stdin_path, cores):
    with open(stdin_path, "rb") as stdin:
        begin = time.perf_counter()
        pin = (lambda: os.sched_setaffinity(0, cores)) if cores else None
        process = subprocess.Popen(argv, cwd=REPO, stdin=stdin, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=pin)
        _, _, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - begin
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000


def repeated(path, times, scratch):
    out = os.path.join(scratch, os.path.basename(path))
    with open(out, "wb") as target:
        for _ in range(times):
            with open(path, "rb") as source:
                target.write(source.read())
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idcard", required=True)
    parser.add_argument("--numbers", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cores", default=",".join(str(c) for c in sorted(os.sched_getaffinity(0))))
    parser.add_argument("--counts", default="1,2,4,8")
    parser.add_argument("--no-pin", action="store_true", help="leave the process on every core")
    parser.add_argument("--commands", default=",".join(COMMANDS),
                        help="which of " + ", ".join(COMMANDS) + " to measure (default all)")
    args = parser.parse_args()
    idcard = os.path.abspath(args.idcard)
    cores = [int(c) for c in args.cores.split(",")]
    counts = [int(c) for c in args.counts.split(",")]
    lines = sum(1 for _ in open(args.numbers, "rb"))
    with tempfile.TemporaryDirectory() as scratch:
        times = max(1, args.lines // lines)
        numbers, table = repeated(args.numbers, times, scratch), repeated(args.table, times, scratch)
        inputs, commands = {}, []
        for key in args.commands.split(","):
            options, of_table = COMMANDS[key]
            name = " ".join(["verify", *options])
            inputs[name] = table if of_table else numbers
            commands += [(name, n, [idcard, "verify", *options, "--threads", str(n)]) for n in counts]
        before = os.getloadavg()
        samples = {(name, n): [] for name, n, _ in commands}
        for _ in range(args.rounds):
            for name, n, argv in commands:
                samples[(name, n)].append(run(argv, inputs[name], None if args.no_pin else set(cores[:n])))
        after = os.getloadavg()
    where = "every core" if args.no_pin else "cores " + ",".join(map(str, cores[:max(counts)]))
    print("%d lines; %s; %d interleaved rounds, medians; load average before %.2f %.2f %.2f, after "
          "%.2f %.2f %.2f (%d cores).\n" % (times * lines, where, args.rounds, *before, *after, os.cpu_count()))
    print("| command | threads | wall ms | speed-up (wall) | ≥ 0.8 N | CPU ms |")
    print("|---|---:|---:|---:|---|---:|")
    for name, n, _ in commands:
        wall = statistics.median(s[0] for s in samples[(name, n)])
        cpu = statistics.median(s[1] for s in samples[(name, n)])
        one = statistics.median(s[0] for s in samples[(name, 1)])
        speedup = one / wall
        print("| idcard %s | %d | %.0f | %.2f | %s | %.0f |" % (name, n, wall, speedup,
                                                            "met" if speedup >= 0.8 * n else "missed", cpu))


if __name__ == "__main__":
    main()
