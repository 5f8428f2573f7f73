#!/usr/bin/env python3
"""Measures idcard against its fair floors and against process start-up, and prints Markdown
tables with the targets and whether each is met.

Bulk: each command of idcard beside the floor that writes byte for byte what it writes on the
benchmark's input (checked with cmp before any timing: the run stops when they differ) and
does only the work that needs, on one pinned core, in interleaved rounds (every command once
per round, so that a change of the load falls on all of them alike):
  idcard verify [--json | --invalid-only]     bench/full_floor [--json | --invalid-only]
  idcard verify --column 2 (on TABLE)         bench/column_floor, and bare idcard verify
  idcard generate --count N --seed 1 [--unique]   bench/generate_floor N 1 [unique]
The primary figure is the CPU time of each process (user + system of all its threads, from
wait4), which a busy machine disturbs far less than wall time; wall time stands beside it and
the load average is printed with the table. Then the peak memory of idcard verify on the
numbers and on the numbers repeated to --memory-lines lines through a pipe, measured in the
child itself by /usr/bin/time (a child forked from this interpreter would report the
interpreter's peak, which it had before exec).
Start-up: idcard verify NUMBER and idcard lookup CODE beside /bin/true and the same commands of
a previous build (hyperfine).

Usage: measure_cli.py --build BUILD_DIR --numbers FILE --table FILE [--previous IDCARD]
                      [--runs N] [--core N] [--memory-lines N] [--no-startup]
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
GENERATE_COUNT = 1000000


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


def run_once(argv, stdin_path, core, output=subprocess.DEVNULL):
    """Runs argv on one core with stdin_path on standard input: CPU ms (user + system of the
    process) and wall ms."""
    with open(stdin_path, "rb") as stdin:
        begin = time.perf_counter()
        process = subprocess.Popen(argv, cwd=REPO, stdin=stdin, stdout=output, stderr=subprocess.DEVNULL,
                                   preexec_fn=lambda: os.sched_setaffinity(0, {core}))
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - begin
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit("%s failed" % " ".join(argv))
    return (usage.ru_utime + usage.ru_stime) * 1000, wall * 1000


def same_output(first, second, stdin_path):
    """Whether both commands write the same bytes (compared with cmp)."""
    with tempfile.TemporaryDirectory() as scratch:
        paths = []
        for i, argv in enumerate((first, second)):
            paths.append(os.path.join(scratch, "out%d" % i))
            with open(paths[-1], "wb") as output:
                run_once(argv, stdin_path, 0, output)
        return subprocess.run(["cmp", "-s", *paths]).returncode == 0


def peak_kb(argv, shell_input):
    """The peak resident memory in kB of argv itself, with the output of the shell command
    shell_input on standard input, as /usr/bin/time reports it from the child's own rusage."""
    with tempfile.NamedTemporaryFile("r", suffix=".txt") as report:
        command = "%s | /usr/bin/time -f %%M -o %s %s > /dev/null" % (
            shell_input, report.name, " ".join("'%s'" % part for part in argv))
        subprocess.run(["bash", "-c", command], cwd=REPO, check=False, stderr=subprocess.DEVNULL)
        return int(report.read().split()[-1])


def bulk(args):
    idcard = os.path.join(args.build, "cli", "idcard")
    bench = os.path.join(args.build, "bench")
    full_floor = [os.path.join(bench, "full_floor"), REGION_DIR]
    column_floor = [os.path.join(bench, "column_floor"), REGION_DIR]
    generate_floor = [os.path.join(bench, "generate_floor"), REGION_DIR, str(GENERATE_COUNT), "1"]
    generate = [idcard, "generate", "--count", str(GENERATE_COUNT), "--seed", "1"]
    numbers, table, nothing = args.numbers, args.table, os.devnull
    # name, command, standard input, the name of its reference
    contenders = [
        ("floor: full output", full_floor, numbers, None),
        ("idcard verify", [idcard, "verify"], numbers, "floor: full output"),
        ("floor: full output, JSON", full_floor + ["--json"], numbers, None),
        ("idcard verify --json", [idcard, "verify", "--json"], numbers, "floor: full output, JSON"),
        ("floor: invalid lines", full_floor + ["--invalid-only"], numbers, None),
        ("idcard verify --invalid-only", [idcard, "verify", "--invalid-only"], numbers, "floor: invalid lines"),
        ("floor: column", column_floor, table, None),
        ("idcard verify --column 2", [idcard, "verify", "--column", "2"], table, "floor: column"),
        ("floor: generate", generate_floor, nothing, None),
        ("idcard generate --count 1000000 --seed 1", generate, nothing, "floor: generate"),
        ("floor: generate, unique", generate_floor + ["unique"], nothing, None),
        ("idcard generate --count 1000000 --seed 1 --unique", generate + ["--unique"], nothing,
         "floor: generate, unique"),
        ("idcard verify --history", [idcard, "verify", "--history"], numbers, "idcard verify"),
        ("idcard verify --permits", [idcard, "verify", "--permits"], numbers, "idcard verify"),
        ("idcard verify --invalid-only --history", [idcard, "verify", "--invalid-only", "--history"], numbers,
         "idcard verify --invalid-only"),
        ("idcard verify --invalid-only --permits", [idcard, "verify", "--invalid-only", "--permits"], numbers,
         "idcard verify --invalid-only"),
    ]
    by_name = {name: (command, stdin) for name, command, stdin, _ in contenders}
    for name, command, stdin, reference in contenders:
        if reference and reference.startswith("floor"):
            floor, _ = by_name[reference]
            if not same_output(floor, command, stdin):
                sys.exit("%s and %s differ: the floor is not fair" % (" ".join(floor), " ".join(command)))

    before = load_average()
    for _, command, stdin, _ in contenders:   # warm-up round
        run_once(command, stdin, args.core)
    samples = {name: [] for name, _, _, _ in contenders}
    for _ in range(args.runs):   # interleaved: A B C ... A B C ...
        for name, command, stdin, _ in contenders:
            samples[name].append(run_once(command, stdin, args.core))
    after = load_average()

    def median(name, field):
        return statistics.median(sample[field] for sample in samples[name])

    lines = sum(1 for _ in open(args.numbers, "rb"))
    print("%d lines (the table: the same numbers as rows name,number,phone); one core (affinity set to core %d); "
          "%d interleaved rounds after one warm-up round; output to /dev/null; every floor's output checked "
          "identical to idcard's with cmp before timing. CPU = user + system time of the process (wait4), "
          "the primary figure.\n" % (lines, args.core, args.runs))
    print("Before: %s; after: %s (%d cores).\n" % (before, after, os.cpu_count()))
    print("| command | median CPU ms | CPU / reference | median wall ms | wall / reference | reference |")
    print("|---|---:|---:|---:|---:|---|")
    ratios = {}

    def ratio_row(name, reference):
        cpu, wall = median(name, 0), median(name, 1)
        ratios[(name, reference)] = cpu / median(reference, 0)
        print("| %s | %.1f | %.2f | %.1f | %.2f | %s |" % (name, cpu, ratios[(name, reference)], wall,
                                                         wall / median(reference, 1), reference))

    for name, _, _, reference in contenders:
        if reference:
            ratio_row(name, reference)
        else:
            print("| %s | %.1f | | %.1f | | |" % (name, median(name, 0), median(name, 1)))
    ratio_row("idcard verify --column 2", "idcard verify")
    print()
    targets = [
        ("`verify` ≤ 1.3 × its floor", "idcard verify", "floor: full output", 1.3),
        ("`verify --json` ≤ 1.3 × its floor", "idcard verify --json", "floor: full output, JSON", 1.3),
        ("`verify --invalid-only` ≤ 1.2 × its floor", "idcard verify --invalid-only", "floor: invalid lines", 1.2),
        ("`verify --column 2` ≤ 1.3 × bare `verify`", "idcard verify --column 2", "idcard verify", 1.3),
        ("`generate --count 1000000` ≤ 1.3 × its floor", "idcard generate --count 1000000 --seed 1",
         "floor: generate", 1.3),
        ("`verify --history` ≤ 1.2 × `verify`", "idcard verify --history", "idcard verify", 1.2),
        ("`verify --permits` ≤ 1.2 × `verify`", "idcard verify --permits", "idcard verify", 1.2),
        ("`verify --invalid-only --history` ≤ 1.2 × `--invalid-only`", "idcard verify --invalid-only --history",
         "idcard verify --invalid-only", 1.2),
        ("`verify --invalid-only --permits` ≤ 1.2 × `--invalid-only`", "idcard verify --invalid-only --permits",
         "idcard verify --invalid-only", 1.2),
    ]
    result = [("one core, CPU: " + target, "%.2f ×" % ratios[(name, reference)],
               verdict(ratios[(name, reference)] <= limit)) for target, name, reference, limit in targets]
    if args.memory_lines:
        result.append(memory(args, idcard, lines))
    return result


def memory(args, idcard, lines):
    """Peak resident memory of idcard verify on the numbers and on them repeated to
    memory_lines lines, read from a pipe."""
    repeats = max(1, args.memory_lines // lines)
    short_peak = peak_kb([idcard, "verify"], "cat '%s'" % args.numbers)
    long_peak = peak_kb([idcard, "verify"], "for i in $(seq %d); do cat '%s'; done" % (repeats, args.numbers))
    return ("`verify`: peak memory (of the child) on %d M lines ≤ on %d M lines + 1 MiB" % (
        repeats * lines // 1000000, lines // 1000000), "%d kB / %d kB" % (long_peak, short_peak),
        verdict(long_peak <= short_peak + 1024))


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
    parser.add_argument("--table", required=True, help="the numbers as a table (bench/make_table.py)")
    parser.add_argument("--core", type=int, default=0, help="the core every timed run is pinned to")
    parser.add_argument("--previous", help="idcard of an earlier version, for the start-up table")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--memory-lines", type=int, default=100_000_000,
                        help="lines of the longer input of the memory check; 0 leaves it out")
    parser.add_argument("--no-startup", action="store_true", help="leave out the start-up table")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.numbers = os.path.abspath(args.numbers)
    args.table = os.path.abspath(args.table)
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
