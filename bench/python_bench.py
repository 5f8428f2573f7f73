#!/usr/bin/env python3
"""The Python module on a million numbers of the benchmark mix, against idcard and python-stdnum.

Usage: python_bench.py BUILD_DIR NUMBERS_FILE [ROUNDS] [CORE]
  (NUMBERS_FILE from bench/make_numbers.py; run with Debian's /usr/bin/python3)

This process pins itself to CORE (default 0), reads the numbers into a pandas Series once
(dtype=str, as a CSV column is read), and then runs interleaved rounds, each of:
  - idcard verify --invalid-only < NUMBERS_FILE, pinned to the same core (CPU of the child
    from wait4, the whole run: start-up, reading and judging);
  - s.idcard.valid(), s.idcard.verify(), velmora.valid(s.to_numpy()) in this process (CPU
    from the process clock, around the call alone).
It prints the median CPU and wall time of each, the ratios the module is held to, python-stdnum's
s.map(stdnum.cn.ric.is_valid) on the first 20,000 numbers (scaled to the whole count), the
memory of verify()'s DataFrame against the same answers as object columns, and the load average
before and after.
"""
import os
import resource
import statistics
import subprocess
import sys
import time


def child_run(command, stdin_path, core):
    """(CPU seconds, wall seconds) of one pinned child run, its output thrown away."""
    with open(stdin_path, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        process = subprocess.Popen(["taskset", "-c", str(core), *command], stdin=stdin, stdout=devnull)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        raise SystemExit(f"{command} failed with {status}")
    return usage.ru_utime + usage.ru_stime, wall


def in_process(call):
    """(CPU seconds, wall seconds) of one call in this process."""
    cpu, wall = time.process_time(), time.perf_counter()
    call()
    return time.process_time() - cpu, time.perf_counter() - wall


def main():
    build, numbers_file = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    core = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    os.sched_setaffinity(0, {core})
    sys.path.insert(0, os.path.join(build, "python"))
    import pandas as pd

    import velmora

    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    idcard = os.path.join(build, "cli", "idcard")
    before = os.getloadavg()
    series = pd.read_csv(numbers_file, header=None, names=["n"], dtype=str, keep_default_na=False)["n"]
    values = series.to_numpy()

    # The same verdicts: the module's invalid rows are the lines idcard writes.
    invalid_lines = subprocess.run([idcard, "verify", "--invalid-only", "--data", source], stdin=open(numbers_file, "rb"),
                                   stdout=subprocess.PIPE, check=False).stdout.decode().splitlines()
    assert [line.split("\t")[0] for line in invalid_lines] == list(series[~series.idcard.valid()]), "verdicts differ"

    runs = {
        "idcard verify --invalid-only": lambda: child_run([idcard, "verify", "--invalid-only", "--data", source],
                                                          numbers_file, core),
        "s.idcard.valid()": lambda: in_process(series.idcard.valid),
        "s.idcard.verify()": lambda: in_process(series.idcard.verify),
        "velmora.valid(array)": lambda: in_process(lambda: velmora.valid(values)),
    }
    for run in runs.values():   # warm-up round (the place table is built once per rules here)
        run()
    times = {name: [] for name in runs}
    for _ in range(rounds):
        for name, run in runs.items():
            times[name].append(run())

    import stdnum.cn.ric
    sample = series[:20_000]
    stdnum_cpu, stdnum_wall = in_process(lambda: sample.map(stdnum.cn.ric.is_valid))
    scale = len(series) / len(sample)

    frame = series.idcard.verify()
    categorical_bytes = frame.memory_usage(deep=True).sum()
    object_bytes = frame.astype({c: object for c in ["reason", "place", "sex"]}).memory_usage(deep=True).sum()
    after = os.getloadavg()

    print(f"{len(series)} numbers from {numbers_file}; {rounds} interleaved rounds after one warm-up round; "
          f"everything pinned to core {core} of {os.cpu_count()}; build {build}")
    print(f"load average before {before[0]:.2f} {before[1]:.2f} {before[2]:.2f}, "
          f"after {after[0]:.2f} {after[1]:.2f} {after[2]:.2f}\n")
    print("| run | median CPU ms | median wall ms |\n|---|---:|---:|")
    medians = {}
    for name, samples in times.items():
        cpu = statistics.median(s[0] for s in samples) * 1000
        wall = statistics.median(s[1] for s in samples) * 1000
        medians[name] = cpu
        print(f"| {name} | {cpu:.1f} | {wall:.1f} |")
    print(f"| s.map(stdnum.cn.ric.is_valid), 20,000 numbers × {scale:.0f} | {stdnum_cpu * scale * 1000:.0f} | "
          f"{stdnum_wall * scale * 1000:.0f} |\n")
    valid, verify, cli = medians["s.idcard.valid()"], medians["s.idcard.verify()"], medians["idcard verify --invalid-only"]
    print("| target | measured |\n|---|---:|")
    print(f"| s.idcard.valid() ≤ 1.3 × idcard verify --invalid-only (CPU) | {valid / cli:.2f} × |")
    print(f"| s.idcard.verify() ≤ 2 × s.idcard.valid() (CPU) | {verify / valid:.2f} × |")
    print(f"| s.idcard.valid() ≥ 3000 × faster than stdnum (CPU) | {stdnum_cpu * scale * 1000 / valid:.0f} × |")
    print(f"\nverify()'s DataFrame: {categorical_bytes / 1e6:.1f} MB with categoricals, "
          f"{object_bytes / 1e6:.1f} MB with the same answers as object columns")


if __name__ == "__main__":
    main()
