#!/usr/bin/env python3
"""Makes the picture assets in this folder: "Bridge cubemap.cubemap.png", a strip of six 64 x 64
faces (+x, -x, +y, -y, +z, -z) of a sky over a grey bridge deck with dark girders, used for
environment reflections at high quality; and "ui-panel.png", a rounded panel for UI images.
Standard library only. Usage: assets/textures/make-textures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def picture(path, width, height, pixel):
    print(png.write_pixels(path, width, height, pixel))


def face_dir(face, u, v):
    # u, v in -1..1, v up.
    return [(1, v, -u), (-1, v, u), (u, 1, -v), (u, -1, v), (u, v, 1), (-u, v, -1)][face]


def sky(d):
    x, y, z = d
    n = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / n, y / n, z / n
    if y < -0.05:
        stripe = int((math.atan2(z, x) + math.pi) * 6) % 2
        g = 95 + 20 * stripe
        return (g, g, g + 5, 255)
    girder = abs(y - 0.35) < 0.04 or (abs(math.sin(math.atan2(z, x) * 8)) < 0.05 and y < 0.4)
    if girder:
        return (40, 42, 48, 255)
    t = max(0.0, y) ** 0.6
    top, horizon = (60, 110, 200), (200, 220, 240)
    return tuple(int(h + (tp - h) * t) for h, tp in zip(horizon, top)) + (255,)


def cube_pixel(x, y):
    size = 64
    face, fx = divmod(x, size)
    u = (fx + 0.5) / size * 2 - 1
    v = 1 - (y + 0.5) / size * 2
    return sky(face_dir(face, u, v))


def panel_pixel(x, y):
    w = h = 64
    r = 12
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    d = math.hypot(x - cx, y - cy)
    a = max(0.0, min(1.0, r - d + 0.5))
    edge = d > r - 3
    c = (255, 255, 255) if not edge else (210, 210, 210)
    return c + (int(a * 255),)


picture(os.path.join(HERE, "Bridge cubemap.cubemap.png"), 64 * 6, 64, cube_pixel)
picture(os.path.join(HERE, "ui-panel.png"), 64, 64, panel_pixel)
