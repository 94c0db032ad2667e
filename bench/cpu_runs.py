#!/usr/bin/env python3
"""Times commands side by side: every round runs each command once, in turn, so that load from
elsewhere falls on all of them alike. Prints, per command, the median and the minimum of the
wall-clock time and of the whole-process CPU time (user + system, from the kernel's account of
the child), in milliseconds, then the ratios asked for.

Usage: cpu_runs.py RUNS [--ratio NAME OTHER GOAL]... -- NAME COMMAND [NAME COMMAND]...
COMMAND is split like a shell line and run without a shell; GOAL is the ratio of CPU medians
to stay under: NAME's CPU median over OTHER's."""
import os
import shlex
import statistics
import subprocess
import sys
import time


def run_once(argv):
    start = time.perf_counter()
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(argv, stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    # grep's 1 says it found no line; anything above is a failure.
    if child.returncode > 1:
        sys.exit(f"cpu_runs: {shlex.join(argv)} failed with {child.returncode}")
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000


def main():
    args = sys.argv[1:]
    runs = int(args.pop(0))
    ratios = []
    while args and args[0] == "--ratio":
        ratios.append(args[1:4])
        args = args[4:]
    if not args or args.pop(0) != "--" or len(args) % 2:
        sys.exit(__doc__)
    commands = [(args[i], shlex.split(args[i + 1])) for i in range(0, len(args), 2)]
    walls = {name: [] for name, _ in commands}
    cpus = {name: [] for name, _ in commands}
    for _ in range(runs):
        for name, argv in commands:
            wall, cpu = run_once(argv)
            walls[name].append(wall)
            cpus[name].append(cpu)
    print(f"{runs} runs each, interleaved; milliseconds")
    print(f"{'command':<44} {'wall med':>9} {'wall min':>9} {'CPU med':>9} {'CPU min':>9}")
    for name, _ in commands:
        print(f"{name:<44} {statistics.median(walls[name]):9.2f} {min(walls[name]):9.2f} "
              f"{statistics.median(cpus[name]):9.2f} {min(cpus[name]):9.2f}")
    for top, bottom, goal in ratios:
        value = statistics.median(cpus[top]) / statistics.median(cpus[bottom])
        verdict = "met" if value < float(goal) else "NOT met"
        print(f"CPU {top} / {bottom}: {value:.2f} (goal under {goal}: {verdict})")


main()
