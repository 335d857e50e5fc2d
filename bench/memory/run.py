#!/usr/bin/env python3
"""Peak memory of all 100 rooms played against the heaviest room alone.

Runs `keyhole_rooms_memory --all` (room 1 to room 100, each drawn, each next room got
ready ahead as while a door stands open) and `keyhole_rooms_memory --room N` for every
room (the shell and that room alone, drawn), with SDL's software renderer so the textures
are in the process's own memory, and prints the peak resident memory of the whole play,
the heaviest rooms alone and the ratio, against the target of 1.5x.

    bench/memory/run.py [--build DIR] [--runs N]

--runs N plays the whole game N times (3 by default) and takes the median of its peaks.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LINE = re.compile(r"peak ([0-9]+) KiB, cache ([0-9]+) KiB in ([0-9]+) textures")
TARGET_RATIO = 1.5
ROOMS = 100


def peak(program, args):
    done = subprocess.run([program] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
    m = LINE.search(done.stdout)
    if done.returncode != 0 or not m:
        sys.exit(f"run.py: {' '.join(args)} exited with {done.returncode}: {done.stdout}{done.stderr}")
    return int(m.group(1)) / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the Release build folder")
    parser.add_argument("--runs", type=int, default=3, help="plays of the whole game")
    args = parser.parse_args()
    program = os.path.join(args.build, "bench", "memory", "keyhole_rooms_memory")
    if not os.access(program, os.X_OK):
        sys.exit(f"run.py: no {program} (build it first: tools/test.sh)")
    alone = sorted(((peak(program, ["--room", str(n)]), n) for n in range(1, ROOMS + 1)), reverse=True)
    whole = [peak(program, ["--all"]) for _ in range(args.runs)]
    heaviest, room = alone[0]
    played = statistics.median(whole)
    print("heaviest rooms alone: " + ", ".join(f"{n} {m:.1f} MiB" for m, n in alone[:5])
          + f"; lightest {alone[-1][1]} {alone[-1][0]:.1f} MiB")
    print(f"all {ROOMS} rooms played: peak {played:.1f} MiB (runs: " + " ".join(f"{m:.1f}" for m in whole) + ")")
    ratio = played / heaviest
    print(f"target: at most {TARGET_RATIO}x the heaviest room alone: {ratio:.3f}x "
          f"({'met' if ratio <= TARGET_RATIO else 'missed'})")


if __name__ == "__main__":
    main()
