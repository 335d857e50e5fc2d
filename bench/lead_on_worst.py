#!/usr/bin/env python3
"""Every lead-on, slowest first: runs keyhole_bench's lead-on benchmarks (all 99, from
room 1 to 2 up to 99 to 100) and prints the slowest, with each one's worst repetition,
against one 60 Hz frame.

    bench/lead_on_worst.py [--build DIR] [--top N] [--prepared] [--json FILE]

--prepared lists the lead-ons after the idle time ahead (BM_LeadOnPreparedAhead) in place
of the cold ones; --json reads a saved run (keyhole_bench --benchmark_format=json) instead
of running the benchmark.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME_MS = 1000 / 60


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the Release build folder")
    parser.add_argument("--top", type=int, default=10, help="how many to list")
    parser.add_argument("--prepared", action="store_true", help="the lead-ons prepared ahead")
    parser.add_argument("--json", help="a saved run to read")
    args = parser.parse_args()
    name = "BM_LeadOnPreparedAhead" if args.prepared else "BM_LeadOnToFirstFrame"
    if args.json:
        with open(args.json) as f:
            report = json.load(f)
    else:
        bench = os.path.join(args.build, "bench", "keyhole_bench")
        done = subprocess.run([bench, f"--benchmark_filter={name}/", "--benchmark_format=json"],
                              stdout=subprocess.PIPE, text=True)
        if done.returncode != 0:
            sys.exit(f"lead_on_worst.py: {bench} failed")
        report = json.loads(done.stdout)
    rows = []
    for b in report["benchmarks"]:
        if not b["name"].startswith(name + "/"):
            continue
        if b.get("error_occurred"):
            print(f"{b['name']}: {b.get('error_message')}")
            continue
        room = int(b["name"].split("/")[1])
        rows.append((b["slowest_ms"], b["real_time"], room, b.get("rasters", 0)))
    if not rows:
        sys.exit("lead_on_worst.py: no lead-on results")
    rows.sort(reverse=True)
    load = os.getloadavg()
    print(f"{name}: {len(rows)} lead-ons, load {load[0]:.2f}; slowest first (worst repetition, mean, rasters)")
    for slowest, mean, room, rasters in rows[:args.top]:
        print(f"  {room:3d} -> {room + 1:3d}  {slowest:6.1f} ms  {mean:6.1f} ms  {rasters:5.1f}")
    over = [r for r in rows if r[0] > FRAME_MS]
    print(f"worst {rows[0][0]:.1f} ms ({rows[0][2]} -> {rows[0][2] + 1}); {len(over)} of {len(rows)} over one "
          f"60 Hz frame ({FRAME_MS:.1f} ms) in their worst repetition")


if __name__ == "__main__":
    main()
