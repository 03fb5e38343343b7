#!/usr/bin/env python3
"""Whole-level speed headless: how many seconds of game time a second of wall time buys.

Runs `stunt-rings autoplay --level N --quiet` for every career level, pinned to one core, and
divides the level's game time (the time the autopilot's run ended at) by the process's wall time
(start-up, loading and the whole run included). Goal: at least 300 x real time on every level.
Beside it the same ratio over the process's CPU time (user and system): on a shared machine the
wall clock also counts the time the pinned core went to other processes, the CPU time does not.

The peer, in the same run and timed the same way, is SuperTuxKart's headless race (one kart, one
lap, no graphics, its automatic profile driver): race time over process wall time. Fair because
both are whole processes that load a track, drive it to the end without drawing and quit; neither
is given a warm cache the other lacks (each runs once before it is timed). Where SuperTuxKart is not
installed (`apt-get install -y supertuxkart`) a line says so and the peer is left out.

  bench/level/whole-level-speed.py [--exe PATH] [--cpu N] [--repeat R] [--levels 1,5,16]
"""
import argparse
import os
import resource
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PEER = "supertuxkart"
PEER_ARGS = ["--no-graphics", "--profile-laps=1", "--numkarts=1"]


def pinned(cpu, argv):
    return (["taskset", "-c", str(cpu)] if shutil.which("taskset") else []) + argv


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def timed(argv, env, cpu=None):
    """Runs a command; its wall time in seconds and its output (stdout and stderr). `cpu`, a list,
    gets the CPU time the command's processes used appended."""
    start, cpu_start = time.perf_counter(), children_cpu()
    done = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    wall = time.perf_counter() - start
    if cpu is not None:
        cpu.append(children_cpu() - cpu_start)
    return wall, done.returncode, done.stdout


def level_count(exe, env):
    _, _, out = timed([exe, "autoplay", "--level", "100000", "--quiet"], env)
    m = re.search(r"no such career level \(1\.\.(\d+)\)", out)
    if not m:
        sys.exit("whole-level-speed: cannot tell how many levels there are: " + out.strip())
    return int(m.group(1))


def run_level(exe, cpu, level, data, env):
    argv = pinned(cpu, [exe, "autoplay", "--level", str(level), "--quiet", "--data-dir", data])
    used = []
    wall, rc, out = timed(argv, env, used)
    m = re.search(r"Level \d+: (\w+) at ([0-9.]+) s", out)
    if not m:
        sys.exit(f"whole-level-speed: level {level}: no outcome line (exit {rc}): {out.strip()[-300:]}")
    return float(m.group(2)), wall, used[0], m.group(1)


def run_peer(exe, cpu, home, env):
    env = dict(env, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/data",
               XDG_CACHE_HOME=home + "/cache")
    used = []
    wall, rc, out = timed(pinned(cpu, [exe] + PEER_ARGS), env, used)
    m = re.search(r"profile: min ([0-9.]+)\s+max", out)
    if not m:
        sys.exit(f"whole-level-speed: {PEER} printed no race time (exit {rc}): {out.strip()[-300:]}")
    return float(m.group(1)), wall, used[0]


def best(runs):
    """The fastest of repeated runs by the wall clock (the least disturbed by the rest of the machine),
    and the least CPU time of them."""
    fastest = max(runs, key=lambda r: r[0] / r[1])
    return fastest[:2] + (min(r[2] for r in runs),) + fastest[3:]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/release/app/stunt-rings"))
    ap.add_argument("--cpu", type=int, default=min(os.sched_getaffinity(0)), help="core to pin to")
    ap.add_argument("--repeat", type=int, default=3, help="runs per level; the fastest counts")
    ap.add_argument("--levels", help="comma-separated level numbers (default: every level)")
    ap.add_argument("--goal", type=float, default=300, help="x real time every level must reach")
    args = ap.parse_args()
    if not os.access(args.exe, os.X_OK):
        sys.exit(f"whole-level-speed: no executable at {args.exe} (build it with scripts/build release)")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("DISPLAY", None)
    levels = ([int(x) for x in args.levels.split(",")] if args.levels
              else list(range(1, level_count(args.exe, env) + 1)))

    with tempfile.TemporaryDirectory(prefix="stunt-rings-level-speed-") as tmp:
        print(f"whole levels headless, pinned to core {args.cpu}, fastest of {args.repeat} runs")
        print(f"{'level':>8} {'outcome':>8} {'game s':>8} {'wall s':>8} {'x real':>8} {'cpu s':>8} {'x cpu':>8}")
        slowest = slowest_cpu = None
        for level in levels:
            run_level(args.exe, args.cpu, level, tmp, env)  # warm the file cache
            runs = [run_level(args.exe, args.cpu, level, tmp, env) for _ in range(args.repeat)]
            game, wall, cpu, outcome = best(runs)
            ratio, ratio_cpu = game / wall, game / cpu
            slowest = ratio if slowest is None else min(slowest, ratio)
            slowest_cpu = ratio_cpu if slowest_cpu is None else min(slowest_cpu, ratio_cpu)
            print(f"{level:>8} {outcome:>8} {game:>8.2f} {wall:>8.3f} {ratio:>8.0f} {cpu:>8.3f} {ratio_cpu:>8.0f}")
        print(f"slowest level: {slowest:.0f} x real time by the wall clock, {slowest_cpu:.0f} x by CPU time "
              f"(goal {args.goal:.0f} x): " + ("met" if slowest >= args.goal else "NOT met"))

        peer = shutil.which(PEER) or (f"/usr/games/{PEER}" if os.access(f"/usr/games/{PEER}", os.X_OK) else None)
        if not peer:
            print(f"peer: {PEER} is not installed (apt-get install -y {PEER}); left out")
            return
        home = os.path.join(tmp, "peer-home")
        os.makedirs(home)
        run_peer(peer, args.cpu, home, env)  # warm the file cache and write its first config
        race, wall, cpu = best([run_peer(peer, args.cpu, home, env) for _ in range(args.repeat)])
        peer_ratio, peer_cpu = race / wall, race / cpu
        print(f"peer: {PEER} {' '.join(PEER_ARGS)}: {race:.2f} s race in {wall:.3f} s wall "
              f"({cpu:.3f} s CPU), {peer_ratio:.0f} x real time ({peer_cpu:.0f} x by CPU time)")
        print(f"slowest level / peer: {slowest / peer_ratio:.2f} by the wall clock, "
              f"{slowest_cpu / peer_cpu:.2f} by CPU time (goal 2)")


if __name__ == "__main__":
    main()
