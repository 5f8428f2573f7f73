#!/usr/bin/env python3
"""Time from process start to the first paint of the main window: the Velmora dialog beside an
empty Qt dialog, measured the same way, interleaved. Prints a Markdown table.

The paint_probe plugin (built with the benchmarks) is loaded into every program through
QT_QPA_GENERIC_PLUGINS; it writes the wall-clock time when the first paint is done and ends the
process. Runs under Xvfb when it is installed and no DISPLAY is set, else on the offscreen platform.

Usage: measure_startup.py --build BUILD_DIR [--rounds N]
"""
import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_display():
    """(environment additions, Xvfb process or None, platform name)"""
    if os.environ.get("DISPLAY"):
        return {}, None, "xcb (DISPLAY %s)" % os.environ["DISPLAY"]
    if shutil.which("Xvfb"):
        for number in range(90, 110):
            if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
                xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                for _ in range(100):
                    if os.path.exists("/tmp/.X11-unix/X%d" % number):
                        break
                    time.sleep(0.05)
                return {"DISPLAY": ":%d" % number}, xvfb, "xcb on Xvfb"
    return {"QT_QPA_PLATFORM": "offscreen"}, None, "offscreen"


def children_cpu_ms():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (usage.ru_utime + usage.ru_stime) * 1000


def time_to_first_paint(command, env, probe_file):
    """Wall time to the first paint and CPU time of the whole run (which ends at that paint),
    in ms."""
    if os.path.exists(probe_file):
        os.remove(probe_file)
    cpu_before = children_cpu_ms()
    start = time.time_ns()
    done = subprocess.run(command, env=env, cwd=REPO, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          timeout=60)
    if done.returncode != 0 or not os.path.exists(probe_file):
        sys.exit("%s did not report a paint (exit status %d)" % (" ".join(command), done.returncode))
    with open(probe_file) as f:
        return (int(f.read()) - start) / 1e6, children_cpu_ms() - cpu_before


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--rounds", type=int, default=30)
    args = parser.parse_args()

    empty = os.path.join(args.build, "bench", "empty_dialog")
    programs = [("empty Qt dialog", [empty]),
                ("Qt dialog with one Chinese label", [empty, "--label"]),
                ("Velmora main dialog", [os.path.join(args.build, "app", "Velmora")])]
    missing = [command[0] for _, command in programs if not os.path.exists(command[0])]
    if missing:
        sys.exit("not built: %s (configure with the GUI and -DVELMORA_BUILD_BENCH=ON)" % ", ".join(missing))

    display, xvfb, platform = start_display()
    runtime = tempfile.mkdtemp(prefix="velmora-startup-")
    os.chmod(runtime, 0o700)
    probe_file = os.path.join(runtime, "painted")
    env = dict(os.environ, **display, QT_PLUGIN_PATH=os.path.join(args.build, "bench", "plugins"),
               QT_QPA_GENERIC_PLUGINS="paintprobe", VELMORA_PAINT_PROBE_OUT=probe_file, XDG_RUNTIME_DIR=runtime)
    try:
        for _, program in programs * 2:   # warm the page cache and the font cache
            time_to_first_paint(program, env, probe_file)
        times = {name: [] for name, _ in programs}
        cpu = {name: [] for name, _ in programs}
        for round_number in range(args.rounds):
            order = programs[round_number % len(programs):] + programs[:round_number % len(programs)]
            for name, program in order:
                wall, used = time_to_first_paint(program, env, probe_file)
                times[name].append(wall)
                cpu[name].append(used)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(runtime, ignore_errors=True)

    baseline = statistics.median(times["empty Qt dialog"])
    cpu_baseline = statistics.median(cpu["empty Qt dialog"])
    print("Start-up to first paint, %s, %d interleaved runs each. CPU: user and system time of the\n"
          "process, which ends at its first paint.\n" % (platform, args.rounds))
    print("| program | median ms | min ms | max ms | median / empty dialog | CPU ms (median) | CPU / empty dialog's |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, _ in programs:
        t = times[name]
        used = statistics.median(cpu[name])
        print("| %s | %.1f | %.1f | %.1f | %.2f | %.1f | %.2f |" % (name, statistics.median(t), min(t), max(t),
                                                                  statistics.median(t) / baseline, used,
                                                                  used / cpu_baseline))


if __name__ == "__main__":
    main()
