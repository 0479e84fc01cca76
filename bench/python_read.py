#!/usr/bin/python3
"""dexchange.read of a million coded points plus points.coords, against the C++ host import of the same
file (bench/host/ImportHost.cpp: the loader in a worker thread), run alternately in the same run.

    /usr/bin/python3 bench/python_read.py [--build build] [--runs 5]

The file is DEXCHANGE_BENCH_CSV (default /tmp/dexchange-bench-1m.csv), written when missing. Each figure
is the median of the runs; CPU is user + system of the process (worker thread included), the fairer
figure on a shared machine. The host and one Python read each run in a process of their own (first
touches of fresh memory included, and in Python the format choice, which asks the plug-in libraries
what they serve); the module's reads repeated in this process reuse the memory freed before.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CODES = ["GND", "EP:1", "EP:2", "CL:1", "KERB:L", "FENCE:A", "TREE;Species=Oak", "MH", "LP", "BLD:3",
         "EP:1 KERB:L", "DITCH:4"]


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


def host_cpu(host, path):
    # import_host prints "<s> s CPU, <MB> MB peak, <n> points, <allocator>"
    line = subprocess.run([host, path], check=True, capture_output=True, text=True).stdout
    return float(line.split()[0]), line.strip()


FRESH = """
import sys, time
sys.path.insert(0, sys.argv[1])
import dexchange
cpu, wall = time.process_time(), time.perf_counter()
coords = dexchange.read(sys.argv[2]).datasets[0].points.coords
print(time.process_time() - cpu, time.perf_counter() - wall, coords.shape[0])
"""


def fresh_python_read(build, path):
    line = subprocess.run([sys.executable, "-c", FRESH, os.path.join(build, "python"), path], check=True,
                          capture_output=True, text=True).stdout.split()
    return float(line[0]), float(line[1])


def python_read(dexchange, path):
    cpu, wall = time.process_time(), time.perf_counter()
    data = dexchange.read(path)
    coords = data.datasets[0].points.coords
    cpu, wall = time.process_time() - cpu, time.perf_counter() - wall
    assert coords.shape[0] > 0
    del coords, data
    return cpu, wall


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=5)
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
            hosts.append(host_cpu(host, path))
            fresh.append(fresh_python_read(build, path))
            warm.append(python_read(dexchange, path))
    host_median = statistics.median(cpu for cpu, _ in hosts)
    print(f"file: {path}, median of {args.runs} runs")
    print(f"C++ host import (own process):              {host_median:.2f} s CPU  (first: {hosts[0][1]})")
    for label, runs in (("own process", fresh), ("repeated in one process", warm)):
        cpu = statistics.median(cpu for cpu, _ in runs)
        wall = statistics.median(wall for _, wall in runs)
        print(f"dexchange.read + points.coords ({label}): {cpu:.2f} s CPU, {wall:.2f} s wall,"
              f" {cpu / host_median:.2f}x the host's CPU (goal: at most 1.3x)")


if __name__ == "__main__":
    main()
