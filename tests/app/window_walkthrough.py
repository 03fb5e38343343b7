#!/usr/bin/env python3
"""A new player's way through the game in a real window under Xvfb, with real X input (XTest), as a
person would do it by hand: the README's first command (`scripts/play`), consent, main menu, garage (a
car bought with the 5000 coins stored beforehand), Career, level 1, its win, and the level list with
level 2 open.
`--input mouse` clicks every button and drives level 1 with the on-screen pedal and the ring skip
(paid with gems stored beforehand); `--input keyboard` uses only the arrows and Enter in the menus and
drives level 1 with the arrow keys by sight: the game's `--trace` file says where the car is, where it
points, how fast it goes and where the next ring is, and the driver below steers, throttles and brakes
from it; `--input both` does one run after the other. Screenshots of every step go to --shots.
Not a CI test: it needs Xvfb and takes a minute or two a run.
Standard library only (ctypes on libX11 and libXtst).
Usage: tests/app/window_walkthrough.py --input both --shots DIR
"""
import argparse
import ctypes
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")


# ---- layout: where a button is on the screen, from the scene files ----

def load_objects(path):
    with open(path) as f:
        return json.load(f)["objects"]


def expand(o):
    """An object with a placed prefab's tree merged in (name, components and children added)."""
    if "prefab" in o:
        base = dict(load_objects(os.path.join(ASSETS, "resources", o["prefab"] + ".json"))[0])
        base = expand(base)
        merged = dict(base)
        if "name" in o:
            merged["name"] = o["name"]
        merged["components"] = base.get("components", []) + o.get("components", [])
        merged["children"] = base.get("children", []) + o.get("children", [])
        return merged
    return o


def rect_of(o):
    for c in o.get("components", []):
        if c["type"] == "RectTransform":
            f = c.get("fields", {})
            return (f.get("anchorMin", [0.5, 0.5]), f.get("anchorMax", [0.5, 0.5]), f.get("anchoredPosition", [0, 0]),
                    f.get("sizeDelta", [100, 100]), f.get("pivot", [0.5, 0.5]))
    return None


def canvas_scale(o, width, height):
    for c in o.get("components", []):
        if c["type"] == "Canvas":
            ref = c["fields"].get("referenceResolution", [width, height])
            match = c["fields"].get("matchWidthOrHeight", 0)
            lw, lh = math.log2(width / ref[0]), math.log2(height / ref[1])
            return 2 ** (lw + (lh - lw) * match)
    return None


def centre(scene_objects, path, width, height):
    """Screen pixel (x from the left, y from the top) of the centre of the UI object at path."""
    names = path.split("/")
    level = [expand(o) for o in scene_objects]
    node = next(o for o in level if o["name"] == names[0])
    scale = canvas_scale(node, width, height)
    x0, y0, w, h = 0.0, 0.0, width / scale, height / scale
    for name in names[1:]:
        node = next(expand(c) for c in node.get("children", []) if expand(c)["name"] == name)
        amin, amax, pos, size, pivot = rect_of(node)
        ax0, ax1 = x0 + w * amin[0], x0 + w * amax[0]
        ay0, ay1 = y0 + h * amin[1], y0 + h * amax[1]
        rw, rh = ax1 - ax0 + size[0], ay1 - ay0 + size[1]
        px = ax0 + (ax1 - ax0) * pivot[0] + pos[0]
        py = ay0 + (ay1 - ay0) * pivot[1] + pos[1]
        x0, y0, w, h = px - rw * pivot[0], py - rh * pivot[1], rw, rh
    cx, cy = (x0 + w / 2) * scale, (y0 + h / 2) * scale
    return int(cx), int(height - cy)


# ---- X input and screenshots ----

class X:
    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.t = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage = None
        for f in ("XFlush",):
            getattr(self.x, f).argtypes = [ctypes.c_void_p]
        self.t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_ulong]
        self.t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.d = self.x.XOpenDisplay(display.encode())
        if not self.d:
            raise SystemExit("cannot open display " + display)
        self.root = self.x.XDefaultRootWindow(self.d)

    def move(self, x, y):
        self.t.XTestFakeMotionEvent(self.d, -1, x, y, 0)
        self.x.XFlush(self.d)

    def button(self, down):
        self.t.XTestFakeButtonEvent(self.d, 1, 1 if down else 0, 0)
        self.x.XFlush(self.d)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.15)
        self.button(True)
        time.sleep(0.12)
        self.button(False)
        time.sleep(0.4)

    def key(self, name, down):
        code = self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(name.encode()))
        self.t.XTestFakeKeyEvent(self.d, code, 1 if down else 0, 0)
        self.x.XFlush(self.d)

    def tap(self, name, hold=0.12):
        self.key(name, True)
        time.sleep(hold)
        self.key(name, False)
        time.sleep(0.4)

    def screenshot(self, path, width, height):
        class XImage(ctypes.Structure):
            _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]
        ptr = self.x.XGetImage(self.d, self.root, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        img = ctypes.cast(ptr, ctypes.POINTER(XImage)).contents
        raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        rows = []
        for y in range(height):
            line = raw[y * img.bytes_per_line:y * img.bytes_per_line + width * 4]
            px = bytearray(width * 3)
            px[0::3], px[1::3], px[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(b"\x00" + bytes(px))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


# ---- driving by sight, with the arrow keys ----

def wrap(deg):
    return (deg + 540.0) % 360.0 - 180.0


class TraceDriver:
    """Steers, throttles and brakes with the arrow keys from what the screen shows: the newest line of
    the game's --trace file (car position, heading, speed, next ring). A player's loop: look, then
    hold or let go of keys; the window's frame timing does not matter to it."""

    CRUISE, CORNER = 15.0, 8.0   # m/s: aimed at the ring, and while turning hard towards it
    DEADBAND = 3.0               # degrees of heading error left alone
    LOOKAHEAD = 0.35             # s: steer against where the heading will be, not where it is

    def __init__(self, x, path):
        self.x, self.path, self.held = x, path, set()
        self.prev = None
        self.log = []

    def state(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(0, os.SEEK_END)
                f.seek(max(0, f.tell() - 4096))
                lines = f.read().decode(errors="replace").split("\n")
        except OSError:
            return None
        for line in reversed(lines[:-1]):  # the last piece may be half written
            try:
                return json.loads(line)
            except ValueError:
                continue
        return None

    def hold(self, keys):
        for k in self.held - keys:
            self.x.key(k, False)
        for k in keys - self.held:
            self.x.key(k, True)
        self.held = set(keys)

    def keys_for(self, s):
        car, ring = s["car"], s["next"]
        dx, dz = ring[0] - car[0], ring[2] - car[2]
        err = wrap(math.degrees(math.atan2(dx, dz)) - s["heading"])
        rate = 0.0
        if self.prev and s["t"] > self.prev["t"]:
            rate = wrap(s["heading"] - self.prev["heading"]) / (s["t"] - self.prev["t"])
        predicted = err - rate * self.LOOKAHEAD
        keys = set()
        if math.hypot(dx, dz) > 3.0:  # right at the ring its bearing swings: keep the wheel straight
            if predicted > self.DEADBAND:
                keys.add("Right")
            elif predicted < -self.DEADBAND:
                keys.add("Left")
        target = self.CRUISE if abs(err) < 20 else self.CORNER
        if s["speed"] < target:
            keys.add("Up")
        elif s["speed"] > target + 3:
            keys.add("Down")
        return keys

    def drive(self, timeout=120):
        """Drives the running level until it is won or lost; returns "won", "lost" or "timeout"."""
        end = time.time() + timeout
        ring = None
        stopped_since, reverse_until = None, 0.0
        while time.time() < end:
            s = self.state()
            if not s or "next" not in s or not s["scene"].startswith("Level"):
                time.sleep(0.05)
                continue
            if s["won"] or s["lost"]:
                self.hold(set())
                return "won" if s["won"] else "lost"
            if s["ring"] != ring:
                ring = s["ring"]
                self.log.append("t=%.1f s ring %d of %d next, car at %s" % (s["t"], ring, s["rings"], s["car"]))
            now = time.time()
            # Stuck against something: back off for a moment, as a player would.
            stopped_since = (stopped_since or now) if s["speed"] < 0.5 else None
            if stopped_since and now - stopped_since > 3.0:
                reverse_until, stopped_since = now + 1.5, None
            if s["next"] is None:
                keys = set()
            elif now < reverse_until:
                keys = {"Down"}
            else:
                keys = self.keys_for(s)
            self.hold(keys)
            self.prev = s
            time.sleep(0.05)
        self.hold(set())
        return "timeout"


# ---- the walk ----

class Game:
    def __init__(self, command, env):
        self.lines = []
        self.proc = subprocess.Popen(["stdbuf", "-oL"] + command, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, env=env, text=True)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.proc.stdout:
            self.lines.append(line.rstrip())

    def wait_for(self, text, timeout=60):
        end = time.time() + timeout
        while time.time() < end:
            if any(text in l for l in self.lines):
                return True
            time.sleep(0.1)
        return False


def walk(a, mode, shots):
    """One run from a fresh data folder; True when it left car 1 bought and chosen and level 2 open."""
    os.makedirs(shots, exist_ok=True)
    W, H = a.width, a.height
    xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", "%dx%dx24" % (W, H), "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    data = tempfile.mkdtemp(prefix="walkthrough-data-")
    env = dict(os.environ, DISPLAY=a.display, SDL_AUDIODRIVER="dummy", LP_NUM_THREADS="4")
    # What a tester stores before the run (the flow buys car 1 with 5000 coins; gems pay ring skips).
    with open(os.path.join(data, "prefs.txt"), "w") as f:
        f.write("@1 set pref Coins int 5000\n@1 set pref Gems int 10\n@2 quit\n")
    subprocess.run([a.exe, "run", "--headless", "--scene", "1", "--data-dir", data, "--script",
                    os.path.join(data, "prefs.txt"), "--frames", "5"], env=env, capture_output=True)
    x = X(a.display)
    trace = os.path.join(data, "trace.jsonl")
    # The README's first command, with the tester's data folder (and, for the keyboard, the trace).
    game = Game([a.play, "--data-dir", data] + (["--trace", trace] if mode == "keyboard" else []), env)
    if not game.wait_for("play: drawing with", 600):  # scripts/play builds first
        print("the game did not open a window:", "\n".join(game.lines[-20:]))
        game.proc.terminate()
        xvfb.terminate()
        return False
    splash = load_objects(os.path.join(ASSETS, "scenes", "splash.json"))
    menu = load_objects(os.path.join(ASSETS, "scenes", "main-menu.json"))
    levels = load_objects(os.path.join(ASSETS, "scenes", "level-selection.json"))
    track = [expand({"prefab": "Gameplay Canvas"})]
    n = [0]

    def shot(name):
        n[0] += 1
        path = os.path.join(shots, "%02d-%s.png" % (n[0], name))
        x.screenshot(path, W, H)
        print("shot", path)

    def press(scene, path):
        cx, cy = centre(scene, path, W, H)
        x.click(cx, cy)

    ok = True
    time.sleep(4)
    shot("consent")
    if mode == "mouse":
        press(splash, "Canvas/Consent Popup/Accept")
    else:
        x.tap("Return")
        x.tap("Return")
    time.sleep(3)
    time.sleep(4)
    shot("main-menu")
    if mode == "mouse":
        press(menu, "Canvas/Main Buttons/Play")
        shot("garage")
        press(menu, "Canvas/Garage/Right")
        shot("garage-car-1")
        press(menu, "Canvas/Garage/Buy")
        shot("garage-confirm")
        press(menu, "Canvas/Garage/Confirm/Panel/Buy")
        shot("garage-bought")
        press(menu, "Canvas/Garage/Select")
        shot("mode-panel")
        press(menu, "Canvas/Mode Panel/Career")
    else:
        x.tap("Down")      # shows the focus on Play
        shot("focus-play")
        x.tap("Return")    # the garage, focus on Select
        shot("garage")
        x.tap("Right")     # from Select to the free-gem button
        x.tap("Up")        # up to the right arrow
        x.tap("Return")    # car 1
        shot("garage-car-1")
        x.tap("Down")      # back down to the free-gem button
        x.tap("Left")      # and left to the buy button
        shot("garage-focus")
        x.tap("Return")    # buy: the confirmation opens with the focus on its Buy
        shot("garage-confirm")
        x.tap("Return")    # confirmed
        shot("garage-bought")
        x.tap("Return")    # the focus falls on Select once Buy is gone
        shot("mode-panel")
        x.tap("Return")    # Career has the focus
    time.sleep(3)
    shot("level-list")
    start = len(game.lines)
    if mode == "mouse":
        press(levels, "Canvas/Grid/1")
    else:
        x.tap("Down")
        x.tap("Return")
    game.wait_for("scne name: Level 1", 5)  # the level logs its start; the loading screen takes a moment
    time.sleep(0.5)
    shot("level-1")
    if mode == "mouse":
        # Gas with the on-screen pedal down the straight; the ring skip (one gem) through each bend.
        tx, ty = centre(track, "Gameplay Canvas/HUD/Throttle", W, H)
        x.move(tx, ty)
        x.button(True)
        time.sleep(4.5)
        x.button(False)
        shot("level-1-driving")
        for _ in range(3):  # rings 2, 3 and 4; ring 1 comes on the straight
            press(track, "Gameplay Canvas/HUD/Skip")
            time.sleep(0.5)
            press(track, "Gameplay Canvas/Skip Choice/Panel/Use Gem")
            time.sleep(1.5)
    else:
        # By sight with the arrow keys, from the trace the game writes.
        driver = TraceDriver(x, trace)
        outcome = driver.drive()
        print("\n".join(driver.log))
        print("keyboard drive of level 1:", outcome)
        ok = ok and outcome == "won"
    time.sleep(7)
    shot("level-1-result")
    if mode == "mouse":
        press(track, "Gameplay Canvas/Level Complete/Panel/Levels")
    else:
        x.tap("Down")  # shows the focus on the popup's level-list button
        shot("level-1-result-focus")
        x.tap("Return")
    time.sleep(3)
    shot("level-list-after")
    game.proc.terminate()
    game.proc.wait()
    xvfb.terminate()
    with open(os.path.join(shots, "game.log"), "w") as f:
        f.write("\n".join(game.lines) + "\n")
    # What the run left in the player's progress: car 1 bought and chosen, level 2 open.
    with open(os.path.join(data, "check.txt"), "w") as f:
        f.write("@1 expect pref Car1 int 1\n@1 expect pref CarSelected int 1\n"
                "@1 expect pref LevelComplete int 2\n@1 print pref Coins int\n@2 quit\n")
    check = subprocess.run([a.exe, "run", "--headless", "--scene", "1", "--data-dir", data, "--script",
                            os.path.join(data, "check.txt"), "--frames", "5"], env=env, capture_output=True,
                           text=True)
    print(check.stdout.strip())
    ok = ok and check.returncode == 0
    print(mode + ": " + ("reached level 2 with a bought car" if ok else "a step did not happen: " + check.stderr.strip()))
    return ok


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=os.path.join(ROOT, "build/release/app/stunt-rings"),
                    help="the executable for the tester's own steps (storing and checking the progress)")
    ap.add_argument("--play", default=os.path.join(ROOT, "scripts/play"),
                    help="what starts the game (the README's first command; it builds first)")
    ap.add_argument("--input", choices=["mouse", "keyboard", "both"], default="both")
    ap.add_argument("--shots", default=tempfile.mkdtemp(prefix="walkthrough-"))
    ap.add_argument("--width", type=int, default=1280)
    ap.add_argument("--height", type=int, default=720)
    ap.add_argument("--display", default=":97")
    a = ap.parse_args()
    modes = ["mouse", "keyboard"] if a.input == "both" else [a.input]
    results = {mode: walk(a, mode, os.path.join(a.shots, mode) if len(modes) > 1 else a.shots) for mode in modes}
    for mode, ok in results.items():
        print("%s-only run: %s" % (mode, "passed" if ok else "FAILED"))
    return 0 if all(results.values()) else 1

if __name__ == "__main__":
    sys.exit(main())
