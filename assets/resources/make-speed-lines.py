#!/usr/bin/env python3
"""Makes "speed-lines.png", the streaks drawn over the screen at speed: thin white rays from the
centre, clear in the middle and strongest at the edges, at 1280 x 720 so they stay sharp on a
phone's screen. Standard library only and deterministic. Usage: assets/resources/make-speed-lines.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 1280, 720
RAYS = 140


def main():
    rng = random.Random(7)
    # Each ray: its angle, its half-width in radians, its strength and where along it it starts.
    rays = sorted((rng.uniform(0, 2 * math.pi), rng.uniform(0.0015, 0.006), rng.uniform(0.45, 0.85),
                   rng.uniform(0.45, 0.8)) for _ in range(RAYS))
    rows = []
    for y in range(H):
        row = bytearray()
        dy = (y + 0.5 - H / 2) / (H / 2)
        for x in range(W):
            dx = (x + 0.5 - W / 2) / (W / 2)
            r = math.hypot(dx, dy) / math.sqrt(2)
            a = math.atan2(dy, dx) % (2 * math.pi)
            alpha = 0.0
            for angle, width, strength, start in rays:
                d = abs((a - angle + math.pi) % (2 * math.pi) - math.pi)
                if d < width and r > start:
                    along = min(1.0, (r - start) / 0.25)
                    alpha = max(alpha, strength * along * (1 - d / width))
            row += bytes((255, 255, 255, int(alpha * 255 + 0.5)))
        rows.append(row)
    print(png.write(os.path.join(HERE, "speed-lines.png"), W, H, rows))


main()
