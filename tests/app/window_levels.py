#!/usr/bin/env python3
"""Career levels played in a real window under Xvfb with the arrow keys, gas held the whole way, as a
phone player holding the pedal would: the driver only steers (by sight, from the game's --trace file)
and lets go of the gas only to back off when stuck. For each level it prints whether it was won and in
how long, and keeps a screenshot of the level's liveliest moment: the highest point of the biggest jump
(or, with no jump, the sharpest turn) seen on the way.
Not a CI test: it needs Xvfb and takes about a minute a level.
Standard library only; shares the X input and the driver of window_walkthrough.py.
Usage: tests/app/window_levels.py --levels 4,5,9,14 --shots DIR
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_walkthrough import ROOT, Game, TraceDriver, X, wrap  # noqa: E402


class GasHeldDriver(TraceDriver):
    """The walkthrough's driver with the throttle always down: it steers only, along the road it
    sees ahead (the trace's `road` point) rather than straight at the next ring. Having missed a
    ring, it does what a player does: turns round, drives back to the road some way before the ring
    (the level's driving line tells where) and takes it again."""

    BACK_UP = 70.0   # metres before a missed ring where the second try starts

    def __init__(self, x, path, line=None):
        super().__init__(x, path)
        self.line = line or []
        self.retry = None  # the point the car heads for on its way back, or None

    def keys_for(self, s):
        target = s.get("road")
        ring = s.get("next")
        if ring and self.line:
            if self.retry is None and self.missed(s, ring):
                self.retry = self.before(ring, self.BACK_UP)
            if self.retry is not None:
                if math.hypot(self.retry[0] - s["car"][0], self.retry[2] - s["car"][2]) < 12:
                    self.retry = None
                else:
                    target = self.retry
        if target and ring:
            s = dict(s, next=target)
        keys = {k for k in super().keys_for(s) if k in ("Left", "Right")}
        keys.add("Up")
        return keys

    def along(self, p):
        """Distance along the driving line of its point nearest to p."""
        best, best_d, run = 0.0, float("inf"), 0.0
        for a, b in zip(self.line, self.line[1:]):
            dx, dz = b[0] - a[0], b[2] - a[2]
            seg = math.hypot(dx, dz) or 1e-6
            t = min(max(((p[0] - a[0]) * dx + (p[2] - a[2]) * dz) / (seg * seg), 0.0), 1.0)
            d = math.hypot(p[0] - a[0] - dx * t, p[2] - a[2] - dz * t)
            if d < best_d:
                best, best_d = run + seg * t, d
            run += seg
        return best

    def before(self, ring, metres):
        """The point of the driving line `metres` before the ring."""
        goal, run = max(self.along(ring) - metres, 0.0), 0.0
        for a, b in zip(self.line, self.line[1:]):
            seg = math.hypot(b[0] - a[0], b[2] - a[2])
            if run + seg >= goal:
                t = (goal - run) / (seg or 1e-6)
                return [a[0] + (b[0] - a[0]) * t, a[1], a[2] + (b[2] - a[2]) * t]
            run += seg
        return self.line[-1]

    def missed(self, s, ring):
        """The car is well past the ring along the line and has not passed it."""
        return self.along(s["car"]) > self.along(ring) + 25


def driving_line(level):
    """The points of the level's driving line, from its scene file (build index 4 is level-01)."""
    path = os.path.join(ROOT, "assets", "scenes", "level-%02d.json" % (level - 3))
    try:
        with open(path) as f:
            doc = json.load(f)
    except OSError:
        return []
    for o in doc["objects"]:
        for c in o.get("components", []):
            if c["type"] == "DrivingLine":
                return c["fields"]["points"]
    return []


class MomentPicker:
    """Screenshots now and then; keeps the one taken at the liveliest moment so far."""

    def __init__(self, x, width, height, folder):
        self.x, self.w, self.h, self.folder = x, width, height, folder
        self.best, self.best_score, self.last_shot, self.prev = None, -1.0, 0.0, None
        self.rise = 0.0  # height gained quickly over the last samples (a take-off)

    def see(self, s):
        score = 0.0
        if self.prev and s["t"] > self.prev["t"]:
            dt = s["t"] - self.prev["t"]
            vy = (s["car"][1] - self.prev["car"][1]) / dt
            self.rise = max(0.0, self.rise * 0.8 + vy * dt) if vy > 0 else self.rise * 0.8
            turn = abs(wrap(s["heading"] - self.prev["heading"])) / dt
            # At the top of a jump (rising has just stopped) the picture shows the car in the air.
            score = self.rise * 10.0 if vy <= 0.5 and self.rise > 0.6 else min(turn / 10.0, 5.0)
        self.prev = s
        now = time.time()
        if score > self.best_score and now - self.last_shot > 0.3:
            path = os.path.join(self.folder, "candidate.png")
            self.x.screenshot(path, self.w, self.h)
            self.best, self.best_score, self.last_shot = path, score, now
            self.rise = 0.0 if score >= 6.0 else self.rise
        return score


def play_level(a, x, level, shots, env):
    data = tempfile.mkdtemp(prefix="window-level-data-")
    trace = os.path.join(data, "trace.jsonl")
    # The stored quality first (Low unless --quality says otherwise): the software renderer here
    # draws a phone's Low quality fast enough for a player's reactions.
    with open(os.path.join(data, "prefs.txt"), "w") as f:
        f.write("@1 set pref Quality int %d\n@2 quit\n" % a.quality)
    subprocess.run([a.exe, "run", "--headless", "--scene", "1", "--data-dir", data, "--script",
                    os.path.join(data, "prefs.txt"), "--frames", "5"], env=env, capture_output=True)
    game = Game([a.exe, "play", "--data-dir", data, "--scene", str(level), "--trace", trace], env)
    result, took = "did not start", 0.0
    if game.wait_for("play: drawing with", 120):
        driver = GasHeldDriver(x, trace, driving_line(level))
        picker = MomentPicker(x, a.width, a.height, data)
        original = driver.state

        def watched():
            s = original()
            if s and "car" in s and s.get("scene", "").startswith("Level"):
                picker.see(s)
            return s
        driver.state = watched
        start = time.time()
        result = driver.drive(timeout=a.timeout)
        took = time.time() - start
        if picker.best:
            shutil.copy(picker.best, os.path.join(shots, "level-%02d.png" % level))
    game.proc.terminate()
    game.proc.wait()
    print("level build index %d: %s after %.0f s of wall time" % (level, result, took))
    return result == "won"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/release/app/stunt-rings"))
    ap.add_argument("--levels", default="4,5,9,14", help="build indices of the levels to play")
    ap.add_argument("--shots", default=tempfile.mkdtemp(prefix="window-levels-"))
    ap.add_argument("--width", type=int, default=1280)
    ap.add_argument("--height", type=int, default=720)
    ap.add_argument("--timeout", type=float, default=240, help="seconds of wall time per level")
    ap.add_argument("--display", default=":96")
    ap.add_argument("--quality", type=int, default=0, help="the stored Quality (0 Low, 1 Medium, 2 High)")
    a = ap.parse_args()
    os.makedirs(a.shots, exist_ok=True)
    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", "%dx%dx24" % (a.width, a.height), "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    env = dict(os.environ, DISPLAY=a.display, SDL_AUDIODRIVER="dummy")
    env.setdefault("LP_NUM_THREADS", "8")
    try:
        x = X(a.display)
        won = [play_level(a, x, int(level), a.shots, env) for level in a.levels.split(",")]
    finally:
        xvfb.terminate()
    print("screenshots in", a.shots)
    return 0 if all(won) else 1


if __name__ == "__main__":
    sys.exit(main())
