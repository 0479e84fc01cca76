#!/usr/bin/python3
"""dexchange.read of a million coded points plus points.coords, against the C++ host import of the same
file (bench/host/ImportHost.cpp: the loader in a worker thread), run alternately in the same run.

    /usr/bin/python3 bench/python_read.py [--build build] [--runs 7]

The file is DEXCHANGE_BENCH_CSV (default /tmp/dexchange-bench-1m.csv), written when missing. Each figure
is the median of the runs, as user CPU, system CPU (both of every thread) and wall seconds. The host runs
in a process of its own (its whole process is counted: start, import, the container's release, exit);
the Python read runs once in a process of its own (read, coords and the release of both: the format
choice, which asks the plug-in libraries what they serve, included; the interpreter's start not) and
once more in this process, reusing the memory freed before. On a loaded
machine the system time swings with the kernel's work to hand out fresh memory: compare user CPU.
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CODES = ["GND", "EP:1", "EP:2", "CL:1", "KERB:L", "FENCE:A", "TREE;Species=Oak", "MH", "LP", "BLD:3",
         "EP:1 KERB:L", "DITCH:4"]

# One timed read in a fresh interpreter; prints user, system and wall seconds.
FRESH = """
import resource, sys, time
sys.path.insert(0, sys.argv[1])
import dexchange
before, wall = resource.getrusage(resource.RUSAGE_SELF), time.perf_counter()
data = dexchange.read(sys.argv[2])
coords = data.datasets[0].points.coords
del coords, data
after, wall = resource.getrusage(resource.RUSAGE_SELF), time.perf_counter() - wall
print(after.ru_utime - before.ru_utime, after.ru_stime - before.ru_stime, wall)
"""


def write_survey(path, count):
    with open(path, "w", encoding="ascii", newline="") as out:
        out.writelines(f"{i + 1},{5000 + i * 0.0137:.3f},{2000 + (i % 977) * 0.731:.3f},{100 + (i % 53) * 0.11:.3f},"
                       f"{CODES[i % len(CODES)]}\r\n" for i in range(count))


def build_host(build, work):
    host = os.path.join(work, "import_host")
    subprocess.run(["c++", "-O2", "-std=c++20", os.path.join(ROOT, "bench", "host", "ImportHost.cpp"),
                    "-I", os.path.join(ROOT, "src"), "-I", os.path.join(ROOT, "bench", "host"), "-o", host,
                    "-L", os.path.join(build, "lib"), "-ldexchange", "-Wl,-rpath," + os.path.join(build, "lib")],
                   check=True)
    return host


def host_import(host, path):
    before, wall = resource.getrusage(resource.RUSAGE_CHILDREN), time.perf_counter()
    subprocess.run([host, path], check=True, capture_output=True)
    after, wall = resource.getrusage(resource.RUSAGE_CHILDREN), time.perf_counter() - wall
    return after.ru_utime - before.ru_utime, after.ru_stime - before.ru_stime, wall


def fresh_python_read(build, path):
    line = subprocess.run([sys.executable, "-c", FRESH, os.path.join(build, "python"), path], check=True,
                          capture_output=True, text=True).stdout
    return tuple(float(value) for value in line.split())


def python_read(dexchange, path):
    before, wall = resource.getrusage(resource.RUSAGE_SELF), time.perf_counter()
    data = dexchange.read(path)
    coords = data.datasets[0].points.coords
    del coords, data
    after, wall = resource.getrusage(resource.RUSAGE_SELF), time.perf_counter() - wall
    return after.ru_utime - before.ru_utime, after.ru_stime - before.ru_stime, wall


def medians(runs):
    return tuple(statistics.median(run[i] for run in runs) for i in range(3))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    sys.path.insert(0, os.path.join(build, "python"))
    import dexchange  # noqa: E402 (the build tree's module)

    path = os.environ.get("DEXCHANGE_BENCH_CSV", "/tmp/dexchange-bench-1m.csv")
    if not os.path.exists(path):
        write_survey(path, 1_000_000)
    with tempfile.TemporaryDirectory() as work:
        host = build_host(build, work)
        python_read(dexchange, path)
        hosts, fresh, warm = [], [], []
        for _ in range(args.runs):
            hosts.append(host_import(host, path))
            fresh.append(fresh_python_read(build, path))
            warm.append(python_read(dexchange, path))
    host_user, host_system, host_wall = medians(hosts)
    print(f"file: {path}, medians of {args.runs} runs (user CPU, system CPU, wall)")
    print(f"C++ host import, whole process:               {host_user:.2f} s, {host_system:.2f} s, {host_wall:.2f} s")
    for label, runs in (("own process", fresh), ("in this process", warm)):
        user, system, wall = medians(runs)
        print(f"dexchange.read + points.coords, {label + ':':16} {user:.2f} s, {system:.2f} s, {wall:.2f} s;"
              f" user CPU {user / host_user:.2f}x the host's (goal: at most 1.3x)")


if __name__ == "__main__":
    main()
