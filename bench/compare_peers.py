#!/usr/bin/env python3
"""Times idcard verify, the floor loop and the peers over one file, interleaved, and compares
what each accepts. Prints a Markdown report.

Usage: compare_peers.py --build BUILD_DIR --numbers FILE --kinds FILE --peers NODE_MODULES [--rounds N]
"""
import argparse
import collections
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"   # the one Debian's python3-stdnum belongs to


def contenders(args):
    idcard = os.path.join(args.build, "cli", "idcard")
    floor = os.path.join(args.build, "bench", "check_floor")
    npm_peer = os.path.join(HERE, "peers", "npm_peer.js")
    stdnum_peer = os.path.join(HERE, "peers", "stdnum_peer.py")
    one_core = ["taskset", "-c", "0"] if shutil.which("taskset") else None
    table = [
        # name, command, reads standard input
        ("idcard verify --invalid-only", [idcard, "verify", "--invalid-only"], True),
        ("idcard verify (full output)", [idcard, "verify"], True),
        ("floor: read + check characters", [floor], True),
        # The peers print one verdict (0 or 1) per line: 2 bytes of output against their work
        # per number, and the comparison below needs them.
        ("python-stdnum cn.ric.is_valid", [SYSTEM_PYTHON, stdnum_peer, "verdicts", args.numbers], False),
        ("npm idcard verify()", ["node", npm_peer, "idcard", "verdicts", args.numbers], False),
        ("npm id-validator isValid()", ["node", npm_peer, "id-validator", "verdicts", args.numbers], False),
    ]
    if one_core:
        table.insert(1, ("idcard verify --invalid-only, one core", one_core + [idcard, "verify", "--invalid-only"], True))
        table.insert(4, ("floor, one core", one_core + [floor], True))
    return table


def run_once(command, stdin_file, args):
    """Wall time of one run; idcard's and the floor's output go to /dev/null, the peers' is kept."""
    env = dict(os.environ, NODE_PATH=args.peers)
    with open(stdin_file if stdin_file else os.devnull, "rb") as stdin:
        keep = stdin_file is None or command[-1].endswith("check_floor")
        start = time.perf_counter()
        done = subprocess.run(command, stdin=stdin, stdout=subprocess.PIPE if keep else subprocess.DEVNULL,
                              stderr=subprocess.PIPE, env=env, cwd=os.path.dirname(HERE))
        elapsed = time.perf_counter() - start
    if done.returncode not in (0, 1):
        sys.exit("failed: %s\n%s" % (" ".join(command), done.stderr.decode(errors="replace")))
    return elapsed, done.stdout


def idcard_verdicts(args):
    idcard = os.path.join(args.build, "cli", "idcard")
    with open(args.numbers, "rb") as stdin:
        out = subprocess.run([idcard, "verify"], stdin=stdin, stdout=subprocess.PIPE, check=False,
                             cwd=os.path.dirname(HERE)).stdout
    return [line.split(b"\t")[1] == b"valid" for line in out.splitlines()]


def peer_verdicts(out):
    return [line == b"1" for line in out.splitlines()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--numbers", required=True)
    parser.add_argument("--kinds", required=True)
    parser.add_argument("--peers", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()

    with open(args.numbers, "rb") as f:
        numbers = f.read().splitlines()
    with open(args.kinds) as f:
        kinds = f.read().splitlines()
    total = len(numbers)

    table = contenders(args)
    times = collections.defaultdict(list)
    outputs = {}
    for _ in range(args.rounds):   # every contender once per round, so drifts hit them all alike
        for name, command, reads_stdin in table:
            elapsed, out = run_once(command, args.numbers if reads_stdin else None, args)
            times[name].append(elapsed)
            outputs[name] = out

    verdicts = idcard_verdicts(args)
    accepted_by_idcard = sum(verdicts)
    reference = statistics.median(times["idcard verify --invalid-only"])

    print("%d numbers, %d rounds, median wall time per run.\n" % (total, args.rounds))
    print("| contender | median s | numbers/s | time / idcard --invalid-only | accepted |")
    print("|---|---:|---:|---:|---:|")
    for name, command, _ in table:
        median = statistics.median(times[name])
        out = (outputs[name] or b"").split()
        if name.startswith("idcard"):
            accepted = str(accepted_by_idcard)
        elif name.startswith("floor"):
            accepted = "%s (right check character)" % out[0].decode()
        else:
            accepted = str(sum(peer_verdicts(outputs[name])))
        print("| %s | %.3f | %s | %.2f | %s |" % (name, median, format(int(total / median), ","), median / reference,
                                                   accepted))

    print("\nWhere the peers disagree with idcard, by kind of line (idcard / peer accepted):\n")
    for name in [name for name, _, reads_stdin in table if not reads_stdin]:
        theirs = peer_verdicts(outputs[name])
        by_kind = collections.defaultdict(lambda: [0, 0, 0, None])
        for number, kind, ours, peer in zip(numbers, kinds, verdicts, theirs):
            row = by_kind[kind]
            row[0] += ours
            row[1] += peer
            if ours != peer:
                row[2] += 1
                row[3] = row[3] or number.decode(errors="replace")
        print("%s:\n" % name)
        print("| kind | lines | idcard accepts | peer accepts | disagreements | example |")
        print("|---|---:|---:|---:|---:|---|")
        for kind in sorted(by_kind):
            ours, peer, differ, example = by_kind[kind]
            count = kinds.count(kind)
            print("| %s | %d | %d | %d | %d | %s |" % (kind, count, ours, peer, differ, example or ""))
        print()


if __name__ == "__main__":
    main()
