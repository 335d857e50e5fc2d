#!/usr/bin/env python3
"""Launch to first frame and peak memory: the game against a bare SDL program.

Runs `keyhole --quit-after-first-frame` and `keyhole_bare_sdl` (which opens the same
window and renderer and presents once, and with --picture draws one picture too) in rounds
of one run each, in a new order every round, and prints the median launch-to-first-frame
time and peak memory (resident, at the first frame and over the whole run) of each and
their ratios. Launch is the moment just before the process is spawned, so the time the
dynamic loader spends on shared libraries counts. Without a display it runs its own
Xvfb. Figures are noisy on a busy machine: give it more pairs.

    bench/startup/run.py [--pairs N] [--build DIR] [--level N] [--xvfb] [--compare DIR]
    bench/startup/run.py --stalls [--pairs N] [--level N] ...

--compare DIR also runs the game of another build (an older commit's, say) in the same
rounds, for before-and-after figures on the same machine at the same load.

--stalls runs `keyhole --measure-stalls` N times instead: the game draws every frame for
two seconds from its first (while sound opens, controllers are looked for and the first
screen settles) and says how much its longest gap between frames exceeded the median gap.
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STALL_LINE = re.compile(r"median gap ([0-9.]+) ms, longest gap ([0-9.]+) ms, longest stall ([0-9.]+) ms")
LINE = re.compile(r"first frame ([0-9.]+) ms after main, steady clock ([0-9]+) ns(?:, peak (-?[0-9]+) KiB)?")

# What run.py asks of the game and of the bare program.
TARGET_TIME_RATIO = 1.03
TARGET_MEMORY_RATIO = 1.06
TARGET_STALL_MS = 4.0


def start_xvfb():
    """An Xvfb of our own on a display number it picks; returns (process, display)."""
    if not shutil.which("Xvfb"):
        sys.exit("run.py: no display and no Xvfb (apt-get install xvfb)")
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        proc.kill()
        sys.exit("run.py: Xvfb did not start")
    return proc, ":" + number


def run_once(argv, env):
    """One launch: (ms from spawn to first frame, ms of it before main, peak resident MiB at
    the first frame, peak resident MiB over the whole run).

    The peak at the first frame is what the program itself read then; the whole run's also
    holds what the game does after its first frame (it opens sound then)."""
    with tempfile.TemporaryFile() as out:
        launched = time.monotonic_ns()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=[(os.POSIX_SPAWN_DUP2, out.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
        out.seek(0)
        text = out.read().decode(errors="replace")
    code = os.waitstatus_to_exitcode(status)
    m = LINE.search(text)
    if code != 0 or not m:
        sys.exit(f"run.py: {os.path.basename(argv[0])} exited with {code} and said: {text.strip() or '(nothing)'}")
    to_frame = (int(m.group(2)) - launched) / 1e6
    whole = usage.ru_maxrss / 1024.0
    at_frame = int(m.group(3)) / 1024.0 if m.group(3) and int(m.group(3)) > 0 else whole
    return to_frame, to_frame - float(m.group(1)), at_frame, whole


def run_stalls(argv, env):
    """One run of --measure-stalls: (median gap, longest gap, longest stall) in ms."""
    done = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=60)
    m = STALL_LINE.search(done.stdout)
    if done.returncode != 0 or not m:
        sys.exit(f"run.py: keyhole exited with {done.returncode} and said: {done.stdout.strip() or '(nothing)'}")
    return tuple(float(g) for g in m.groups())


def report_stalls(args, game, env, data_dir):
    argv = [game, "--measure-stalls", "--data-dir", data_dir] + (["--level", str(args.level)] if args.level else [])
    runs = [run_stalls(argv, env) for _ in range(args.pairs)]
    load = os.getloadavg()
    stalls = sorted(r[2] for r in runs)
    print(f"{args.pairs} runs on {os.cpu_count()} cores, load {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}"
          + (f", keyhole --level {args.level}" if args.level else ""))
    print(f"median gap between frames {statistics.median(r[0] for r in runs):.1f} ms; longest stall: "
          f"median {statistics.median(stalls):.1f} ms, worst {stalls[-1]:.1f} ms (every run: "
          + " ".join(f"{s:.1f}" for s in stalls) + ")")
    worst = stalls[-1]
    print(f"target: no stall over {TARGET_STALL_MS} ms ({'met' if worst <= TARGET_STALL_MS else 'missed'}; "
          f"within it in {sum(s <= TARGET_STALL_MS for s in stalls)} of {len(stalls)} runs)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pairs", type=int, default=15, help="interleaved pairs of runs (at least 10)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the Release build folder")
    parser.add_argument("--level", type=int, default=0, help="start the game in this room")
    parser.add_argument("--xvfb", action="store_true", help="use an Xvfb of its own even when there is a display")
    parser.add_argument("--no-build", action="store_true", help="do not build the two programs first")
    parser.add_argument("--compare", metavar="DIR", help="also run the game of this build folder")
    parser.add_argument("--stalls", action="store_true", help="measure the longest stall over the first two seconds")
    args = parser.parse_args()
    if args.pairs < 10:
        parser.error("--pairs must be at least 10")

    if not args.no_build:
        built = subprocess.run(["cmake", "--build", args.build, "--target", "keyhole", "keyhole_bare_sdl",
                                "-j", os.environ.get("KEYHOLE_JOBS", str(os.cpu_count()))], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if built.returncode != 0:
            sys.exit(built.stdout + "\nrun.py: the build failed (configure it first: tools/test.sh)")
    game = os.path.join(args.build, "app", "keyhole")
    bare = os.path.join(args.build, "bench", "startup", "keyhole_bare_sdl")

    env = dict(os.environ)
    # The real display path is what is measured: a test's stand-in driver is not.
    if env.get("SDL_VIDEODRIVER") in ("dummy", "offscreen"):
        del env["SDL_VIDEODRIVER"]
    xvfb = None
    if args.xvfb or not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
        xvfb, env["DISPLAY"] = start_xvfb()
        env.pop("WAYLAND_DISPLAY", None)
    data_dir = tempfile.mkdtemp(prefix="keyhole-startup-")
    if args.stalls:
        try:
            report_stalls(args, game, env, data_dir)
        finally:
            if xvfb:
                xvfb.terminate()
                xvfb.wait()
            shutil.rmtree(data_dir, ignore_errors=True)
        return
    game_argv = [game, "--quit-after-first-frame", "--data-dir", data_dir]
    if args.level:
        game_argv += ["--level", str(args.level)]
    # "bare+picture" draws one window-sized texture: the driver's own cost of any drawn frame.
    programs = {"bare SDL": [bare], "keyhole": game_argv, "bare+picture": [bare, "--picture"]}
    if args.compare:
        programs["compared"] = [os.path.join(args.compare, "app", "keyhole")] + game_argv[1:]

    results = {name: [] for name in programs}
    try:
        for argv in programs.values():
            run_once(argv, env)  # warm the page cache and the data directory
        shuffle = random.Random(1)
        for _ in range(args.pairs):
            # A new order each round: no program always follows the same one (the one before
            # may leave the machine or the X server busy for a moment).
            order = list(programs)
            shuffle.shuffle(order)
            for name in order:
                results[name].append(run_once(programs[name], env))
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(data_dir, ignore_errors=True)

    def median(name, k):
        return statistics.median(r[k] for r in results[name])

    load = os.getloadavg()
    print(f"{args.pairs} pairs on {os.cpu_count()} cores, load {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}"
          + (f", keyhole --level {args.level}" if args.level else ""))
    print(f"{'':13} {'to first frame':>22} {'before main':>12} {'peak at first frame':>22} {'whole run':>20}")
    base_time, base_memory, base_whole = median("bare SDL", 0), median("bare SDL", 2), median("bare SDL", 3)
    for name in programs:
        t, m, w = median(name, 0), median(name, 2), median(name, 3)
        print(f"{name:13} {t:9.1f} ms {t / base_time:6.3f}x {median(name, 1):9.1f} ms "
              f"{m:10.1f} MiB {m / base_memory:6.3f}x {w:8.1f} MiB {w / base_whole:6.3f}x")
    verdict = lambda ok: "met" if ok else "missed"
    # Against the bare program, and against the same drawing one picture: on a software GL
    # the driver's first drawn frame (it compiles a shader then) is itself over the targets.
    for floor in ("bare SDL", "bare+picture"):
        time_ratio = median("keyhole", 0) / median(floor, 0)
        memory_ratio = median("keyhole", 2) / median(floor, 2)
        print(f"targets against {floor}: time {time_ratio:.3f}x, at most {TARGET_TIME_RATIO}x "
              f"({verdict(time_ratio <= TARGET_TIME_RATIO)}); memory at the first frame {memory_ratio:.3f}x, "
              f"at most {TARGET_MEMORY_RATIO}x ({verdict(memory_ratio <= TARGET_MEMORY_RATIO)})")


if __name__ == "__main__":
    main()
