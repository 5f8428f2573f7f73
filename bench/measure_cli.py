#!/usr/bin/env python3
"""Measures idcard against the floor loops and against process start-up, and prints Markdown
tables with the targets and whether each is met.

Bulk: idcard verify over the numbers file on standard input, output to /dev/null, on one core,
in interleaved rounds (every command once per round), beside three floors: bench/full_floor
(writes byte for byte what idcard verify writes, TSV or JSON, checked with cmp before timing),
bench/verdict_floor (decides what idcard decides, writes nothing) and bench/check_floor (check
characters only). The primary figure is the CPU time of each process (user + system, from
wait4), which a busy machine disturbs far less than wall time; wall time stands beside it and
the load average is printed with the table. Then the peak memory of idcard verify on the
numbers and on the numbers repeated to ten times as many lines.
Start-up: idcard verify NUMBER and idcard lookup CODE beside /bin/true and the same commands of
a previous build (hyperfine).

Usage: measure_cli.py --build BUILD_DIR --numbers FILE [--previous IDCARD] [--runs N]
                      [--memory-lines N] [--no-startup]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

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


def load_average():
    return "load average %.2f %.2f %.2f" % os.getloadavg()


def run_once(argv, numbers, output=subprocess.DEVNULL, core=0):
    """Runs argv on one core with numbers on standard input: CPU ms (user + system of the
    process), wall ms and peak resident kB."""
    with open(numbers, "rb") as stdin:
        begin = time.perf_counter()
        process = subprocess.Popen(argv, cwd=REPO, stdin=stdin, stdout=output, stderr=subprocess.DEVNULL,
                                   preexec_fn=lambda: os.sched_setaffinity(0, {core}))
        _, _, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - begin
    return (usage.ru_utime + usage.ru_stime) * 1000, wall * 1000, usage.ru_maxrss


def same_output(first, second, numbers):
    """Whether both commands write the same bytes for numbers (compared with cmp)."""
    with tempfile.TemporaryDirectory() as scratch:
        paths = []
        for i, argv in enumerate((first, second)):
            paths.append(os.path.join(scratch, "out%d" % i))
            with open(paths[-1], "wb") as output:
                run_once(argv, numbers, output)
        return subprocess.run(["cmp", "-s", *paths]).returncode == 0


def bulk(args):
    idcard = os.path.join(args.build, "cli", "idcard")
    bench = os.path.join(args.build, "bench")
    full_floor = [os.path.join(bench, "full_floor"), REGION_DIR]
    verdict_floor = [os.path.join(bench, "verdict_floor"), REGION_DIR]
    # name, command, the name of its reference
    contenders = [
        ("full-output floor (`full_floor`)", full_floor, None),
        ("idcard verify", [idcard, "verify"], "full-output floor (`full_floor`)"),
        ("full-output floor, JSON (`full_floor --json`)", full_floor + ["--json"], None),
        ("idcard verify --json", [idcard, "verify", "--json"], "full-output floor, JSON (`full_floor --json`)"),
        ("verdict floor (`verdict_floor`)", verdict_floor, None),
        ("idcard verify --invalid-only", [idcard, "verify", "--invalid-only"], "verdict floor (`verdict_floor`)"),
        ("check-character floor (`check_floor`)", [os.path.join(bench, "check_floor")], None),
        ("idcard verify --history", [idcard, "verify", "--history"], "idcard verify"),
        ("idcard verify --permits", [idcard, "verify", "--permits"], "idcard verify"),
        ("idcard verify --invalid-only --history", [idcard, "verify", "--invalid-only", "--history"],
         "idcard verify --invalid-only"),
        ("idcard verify --invalid-only --permits", [idcard, "verify", "--invalid-only", "--permits"],
         "idcard verify --invalid-only"),
    ]
    for floor, program in ((full_floor, [idcard, "verify"]), (full_floor + ["--json"], [idcard, "verify", "--json"])):
        if not same_output(floor, program, args.numbers):
            sys.exit("%s and %s differ: the floor is not fair" % (" ".join(floor), " ".join(program)))

    before = load_average()
    for _, command, _ in contenders:   # warm-up round
        run_once(command, args.numbers)
    samples = {name: [] for name, _, _ in contenders}
    for _ in range(args.runs):   # interleaved: A B C ... A B C ...
        for name, command, _ in contenders:
            samples[name].append(run_once(command, args.numbers))
    after = load_average()

    def median(name, field):
        return statistics.median(sample[field] for sample in samples[name])

    lines = sum(1 for _ in open(args.numbers, "rb"))
    print("%d lines; one core (affinity set to core 0); %d interleaved rounds after one warm-up round; "
          "output to /dev/null; the floors' output checked identical with cmp before timing. "
          "CPU = user + system time of the process (getrusage), the primary figure.\n" % (lines, args.runs))
    print("Before: %s; after: %s (%d cores).\n" % (before, after, os.cpu_count()))
    print("| command | median CPU ms | CPU / reference | median wall ms | wall / reference | reference |")
    print("|---|---:|---:|---:|---:|---|")
    ratios = {}
    for name, _, reference in contenders:
        cpu, wall = median(name, 0), median(name, 1)
        if reference:
            ratios[name] = cpu / median(reference, 0)
            print("| %s | %.1f | %.2f | %.1f | %.2f | %s |" % (name, cpu, ratios[name], wall,
                                                             wall / median(reference, 1), reference))
        else:
            print("| %s | %.1f | | %.1f | | |" % (name, cpu, wall))
    print()
    targets = [
        ("one core: `verify` ≤ 1.3 × full-output floor (CPU)", "idcard verify", 1.3),
        ("one core: `verify --json` ≤ 1.3 × full-output floor, JSON (CPU)", "idcard verify --json", 1.3),
        ("one core: `verify --invalid-only` ≤ 1.3 × verdict floor (CPU)", "idcard verify --invalid-only", 1.3),
        ("one core: `verify --history` ≤ 1.2 × default mode (CPU)", "idcard verify --history", 1.2),
        ("one core: `verify --permits` ≤ 1.2 × default mode (CPU)", "idcard verify --permits", 1.2),
        ("one core: `verify --invalid-only --history` ≤ 1.2 × `--invalid-only` (CPU)",
         "idcard verify --invalid-only --history", 1.2),
        ("one core: `verify --invalid-only --permits` ≤ 1.2 × `--invalid-only` (CPU)",
         "idcard verify --invalid-only --permits", 1.2),
    ]
    result = [(target, "%.2f ×" % ratios[name], verdict(ratios[name] <= limit)) for target, name, limit in targets]
    if args.memory_lines:
        result.append(memory(args, idcard))
    return result


def memory(args, idcard):
    """Peak resident memory of idcard verify on the numbers and on them repeated to
    memory_lines lines."""
    with tempfile.TemporaryDirectory() as scratch:
        longer = os.path.join(scratch, "numbers.txt")
        lines = sum(1 for _ in open(args.numbers, "rb"))
        with open(longer, "wb") as out:
            for _ in range(max(1, args.memory_lines // lines)):
                with open(args.numbers, "rb") as numbers:
                    shutil.copyfileobj(numbers, out)
        short_peak = run_once([idcard, "verify"], args.numbers)[2]
        long_peak = run_once([idcard, "verify"], longer)[2]
    return ("`verify`: peak memory on %d M lines ≤ on %d M lines + 1 MiB" % (args.memory_lines // 1000000,
                                                                            lines // 1000000),
            "%d kB / %d kB" % (long_peak, short_peak), verdict(long_peak <= short_peak + 1024))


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
    parser.add_argument("--memory-lines", type=int, default=10_000_000,
                        help="lines of the longer input of the memory check; 0 leaves it out")
    parser.add_argument("--no-startup", action="store_true", help="leave out the start-up table")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.numbers = os.path.abspath(args.numbers)
    if not args.no_startup and not shutil.which("hyperfine"):
        sys.exit("hyperfine is needed for the start-up table")

    print("### Bulk verification against the floors\n")
    targets = bulk(args)
    if not args.no_startup:
        print("### Start-up of a single call\n")
        targets += startup(args)
    print("### Targets of idcard\n")
    print("| target | measured | |")
    print("|---|---:|---|")
    for target, measured, met in targets:
        print("| %s | %s | %s |" % (target, measured, met))


if __name__ == "__main__":
    main()
