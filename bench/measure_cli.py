#!/usr/bin/env python3
"""Times idcard with hyperfine against the floor loops and against process start-up, and
prints Markdown tables with the targets of the issue and whether each is met.

Bulk: idcard verify over the numbers file on standard input, output to /dev/null, on one core
(taskset -c 0) and on all cores, beside two floors on one core: bench/verdict_floor (a bare loop
that decides what idcard decides) and bench/check_floor (check characters only).
Start-up: idcard verify NUMBER and idcard lookup CODE beside /bin/true and the same commands of
a previous build.

Usage: measure_cli.py --build BUILD_DIR --numbers FILE [--previous IDCARD] [--runs N]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REGION_DIR = "身份证号地区头"


def hyperfine(commands, runs, warmup, shell):
    """Median and minimum wall time and mean CPU time (user + system) in ms of each command,
    in the order given."""
    with tempfile.NamedTemporaryFile(suffix=".json") as export:
        options = ["--runs", str(runs), "--warmup", str(warmup), "--ignore-failure", "--style", "none",
                   "--export-json", export.name]
        if not shell:
            options.append("-N")
        subprocess.run(["hyperfine", *options, *commands], cwd=REPO, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        results = json.load(open(export.name))["results"]
    return [(statistics.median(r["times"]) * 1000, min(r["times"]) * 1000, (r["user"] + r["system"]) * 1000)
            for r in results]


def row(name, times, reference):
    median, minimum, cpu = times
    return "| %s | %.1f | %.1f | %.2f | %.1f | %.2f |" % (name, median, minimum, median / reference[0], cpu,
                                                          cpu / reference[2])


def verdict(met):
    return "**met**" if met else "**missed**"


def bulk(args, one_core):
    idcard = os.path.join(args.build, "cli", "idcard")
    floor = os.path.join(args.build, "bench", "verdict_floor")
    check_floor = os.path.join(args.build, "bench", "check_floor")
    stdin = "< %s > /dev/null" % args.numbers
    pinned = "taskset -c 0 " if one_core else ""
    contenders = [
        ("fair floor (`verdict_floor`), one core", "%s%s %s %s" % (pinned, floor, REGION_DIR, stdin)),
        ("check-character floor (`check_floor`), one core", "%s%s %s" % (pinned, check_floor, stdin)),
        ("idcard verify --invalid-only, one core", "%s%s verify --invalid-only %s" % (pinned, idcard, stdin)),
        ("idcard verify --invalid-only, all cores", "%s verify --invalid-only %s" % (idcard, stdin)),
        ("idcard verify --invalid-only --history, one core",
         "%s%s verify --invalid-only --history %s" % (pinned, idcard, stdin)),
        ("idcard verify --invalid-only --history, all cores", "%s verify --invalid-only --history %s" % (idcard, stdin)),
        ("idcard verify (full output), one core", "%s%s verify %s" % (pinned, idcard, stdin)),
        ("idcard verify (full output), all cores", "%s verify %s" % (idcard, stdin)),
    ]
    times = hyperfine([command for _, command in contenders], args.runs, 3, shell=True)
    by_name = dict(zip([name for name, _ in contenders], times))
    floor = by_name[contenders[0][0]]
    floor_median = floor[0]

    lines = sum(1 for _ in open(args.numbers, "rb"))
    print("%d lines; hyperfine, %d runs after 3 warm-up runs; wall times in ms; output to /dev/null.\n"
          % (lines, args.runs))
    print("| command | median ms | min ms | median / fair floor | CPU ms | CPU / fair floor's |")
    print("|---|---:|---:|---:|---:|---:|")
    for (name, _), result in zip(contenders, times):
        print(row(name, result, floor))
    print()
    one = by_name["idcard verify --invalid-only, one core"][0]
    every = by_name["idcard verify --invalid-only, all cores"][0]
    history = by_name["idcard verify --invalid-only --history, one core"][0]
    return [
        ("one core: `verify --invalid-only` ≤ 1.3 × fair floor", "%.2f ×" % (one / floor_median),
         verdict(one <= 1.3 * floor_median)),
        ("all cores: `verify --invalid-only` < fair floor on one core",
         "%.2f ×" % (every / floor_median), verdict(every < floor_median)),
        ("one core: `--history` ≤ 1.2 × default mode", "%.2f ×" % (history / one), verdict(history <= 1.2 * one)),
    ]


def startup(args):
    idcard = os.path.join(args.build, "cli", "idcard")
    contenders = [("/bin/true", "/bin/true"),
                  ("idcard verify 11010519491231002X", "%s verify 11010519491231002X" % idcard),
                  ("idcard lookup 110105", "%s lookup 110105" % idcard)]
    if args.previous:
        contenders += [("previous idcard verify 11010519491231002X", "%s verify 11010519491231002X" % args.previous),
                       ("previous idcard lookup 110105", "%s lookup 110105" % args.previous)]
    times = hyperfine([command for _, command in contenders], args.runs * 5, 10, shell=False)
    by_name = dict(zip([name for name, _ in contenders], times))
    true_median = by_name["/bin/true"][0]
    true_times = by_name["/bin/true"]
    print("Single calls, without a shell; %d runs after 10 warm-up runs; wall times in ms.\n" % (args.runs * 5))
    print("| command | median ms | min ms | median / `/bin/true` | CPU ms | CPU / `/bin/true`'s |")
    print("|---|---:|---:|---:|---:|---:|")
    for (name, _), result in zip(contenders, times):
        print(row(name, result, true_times))
    print()
    targets = []
    for name in ("idcard verify 11010519491231002X", "idcard lookup 110105"):
        median = by_name[name][0]
        limit = 2 * true_median + 1
        targets.append(("`%s` ≤ 2 × `/bin/true` + 1 ms (%.1f ms)" % (name[len("idcard "):], limit),
                        "%.1f ms" % median, verdict(median <= limit)))
    return targets


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--numbers", required=True)
    parser.add_argument("--previous", help="idcard of an earlier version, for the start-up table")
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.numbers = os.path.abspath(args.numbers)
    if not shutil.which("hyperfine") or not shutil.which("taskset"):
        sys.exit("hyperfine and taskset are needed")

    print("### Bulk verification against the floors\n")
    targets = bulk(args, one_core=True)
    print("### Start-up of a single call\n")
    targets += startup(args)
    print("### Targets of idcard\n")
    print("| target | measured | |")
    print("|---|---:|---|")
    for target, measured, met in targets:
        print("| %s | %s | %s |" % (target, measured, met))


if __name__ == "__main__":
    main()
