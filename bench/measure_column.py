#!/usr/bin/env python3
"""The cost of the column mode: idcard verify --column 2 on a table of name,number,phone rows
(make_table.py) against idcard verify on the bare numbers of the same rows, output to
/dev/null. The two are run interleaved, A B A B ..., so that a change of the machine's load
falls on both; each run's CPU time (user + system, of the process and its threads), wall time
(to within a few milliseconds), peak memory and the load average before it are printed, then the median CPU ratio B/A.
The column mode's target is a CPU ratio of at most 1.5.

Usage: measure_column.py --idcard IDCARD --numbers FILE --table FILE [--pairs N] [--extra OPTION...]
"""
import argparse
import os
import statistics
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def high_water_mib(pid):
    """The program's peak resident memory so far (VmHWM), in MiB; 0 once it has exited."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0


def run(command, stdin_path):
    """CPU seconds, wall seconds, peak resident MiB and the 1-minute load average before it.
    The peak is read from /proc while the program runs (the rusage of a child started from
    this interpreter would count the interpreter's memory, which the child had before exec)."""
    load = os.getloadavg()[0]
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        start = time.monotonic()
        pid = os.posix_spawn(command[0], command, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, stdout.fileno(), 1)])
        peak = 0
        while True:
            done, status, usage = os.wait4(pid, os.WNOHANG)
            if done:
                break
            peak = max(peak, high_water_mib(pid))
            time.sleep(0.002)
        wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code not in (0, 1):
        raise SystemExit("%s exited with %d" % (" ".join(command), code))
    return usage.ru_utime + usage.ru_stime, wall, peak, load


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idcard", required=True)
    parser.add_argument("--numbers", required=True)
    parser.add_argument("--table", required=True)
    parser.add_argument("--pairs", type=int, default=3)
    parser.add_argument("--extra", nargs="*", default=[], help="options for both runs, e.g. --age")
    args = parser.parse_args()
    idcard = os.path.abspath(args.idcard)
    numbers = os.path.abspath(args.numbers)
    table = os.path.abspath(args.table)
    os.chdir(REPO)   # the region data of the source tree

    bare = [idcard, "verify", *args.extra]
    column = [idcard, "verify", "--column", "2", *args.extra]
    print("A: %s < %s" % (" ".join(bare), numbers))
    print("B: %s < %s" % (" ".join(column), table))
    print()
    print("| run | CPU s | wall s | peak MiB | load avg before |")
    print("| --- | ---: | ---: | ---: | ---: |")
    ratios = []
    for pair in range(1, args.pairs + 1):
        a = run(bare, numbers)
        b = run(column, table)
        ratios.append(b[0] / a[0])
        for name, (cpu, wall, peak, load) in (("A%d" % pair, a), ("B%d" % pair, b)):
            print("| %s | %.3f | %.3f | %.1f | %.2f |" % (name, cpu, wall, peak, load))
    print()
    print("CPU ratio B/A per pair: %s; median %.2f (target at most 1.5)" %
          (", ".join("%.2f" % r for r in ratios), statistics.median(ratios)))


if __name__ == "__main__":
    main()
