#!/usr/bin/env python3
"""Makes the HUD's icons, "hud-<name>.png": white shapes with soft edges on a clear background,
128 x 128, drawn from signed distance functions so they stay crisp at any button size. One
picture per driving control (pedals, steering and roll arrows, hand brake, nitro), the pause,
camera, skip, checkpoint, reset and repair buttons. Standard library only and deterministic.
Usage: assets/resources/make-hud-icons.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 128


# ---- distance functions: the shape is where d < 0; coordinates run -1..1, y up ----

def box(x, y, hw, hh, r=0.0):
    qx, qy = abs(x) - hw + r, abs(y) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(x, y, r):
    return math.hypot(x, y) - r


def capsule(x, y, ax, ay, bx, by, r):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    h = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * h, py - dy * h) - r


def polygon(x, y, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * h, wy - ey * h))
        if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def arc(x, y, r, width, start, end):
    """A band of the circle of radius r from angle start to end (degrees, counter-clockwise from +x)."""
    a = math.degrees(math.atan2(y, x)) % 360
    s, e = start % 360, (end - start) % 360
    if (a - s) % 360 <= e:
        return abs(math.hypot(x, y) - r) - width / 2
    ends = [math.radians(start), math.radians(end)]
    return min(math.hypot(x - r * math.cos(t), y - r * math.sin(t)) for t in ends) - width / 2


def union(*ds):
    return min(ds)


def cut(a, b):
    return max(a, -b)


def arrow_head(x, y, cx, cy, angle, size):
    """A triangle at (cx, cy) pointing along `angle` (degrees)."""
    t = math.radians(angle)
    fx, fy, sx, sy = math.cos(t), math.sin(t), -math.sin(t), math.cos(t)
    pts = [(cx + fx * size, cy + fy * size),
           (cx - fx * size * 0.4 + sx * size * 0.8, cy - fy * size * 0.4 + sy * size * 0.8),
           (cx - fx * size * 0.4 - sx * size * 0.8, cy - fy * size * 0.4 - sy * size * 0.8)]
    return polygon(x, y, pts)


def turn_arrow(x, y):
    """Three quarters of a circle, counter-clockwise, with an arrow head at its end."""
    head = arrow_head(x, y, 0.55 * math.cos(math.radians(50)), 0.55 * math.sin(math.radians(50)), 140, 0.32)
    return union(arc(x, y, 0.55, 0.18, 130, 390), head)


def teardrop(scale_x, scale_y, dx, dy, tilt=0.0, steps=48):
    """A drop with its tip up, turned by `tilt` degrees (counter-clockwise) about its centre."""
    c, s = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        px, py = scale_x * math.sin(t) * math.sin(t / 2) ** 1.4, scale_y * math.cos(t)
        pts.append((dx + px * c - py * s, dy + px * s + py * c))
    return pts


FLAME_OUT = teardrop(0.56, 0.8, 0.0, 0.0)
FLAME_LEFT = teardrop(0.3, 0.46, -0.36, -0.22, 28)
FLAME_RIGHT = teardrop(0.3, 0.46, 0.36, -0.22, -28)
FLAME_IN = teardrop(0.26, 0.36, 0.0, -0.4)


def gas(x, y):
    pedal = box(x, y, 0.36, 0.82, 0.16)
    grooves = union(*(box(x, y - gy, 0.22, 0.055, 0.05) for gy in (0.4, 0.0, -0.4)))
    return cut(pedal, grooves)


def brake(x, y):
    pedal = box(x, y, 0.74, 0.5, 0.18)
    grooves = union(box(x, y - 0.18, 0.52, 0.06, 0.05), box(x, y + 0.18, 0.52, 0.06, 0.05))
    return cut(pedal, grooves)


def left(x, y):
    return polygon(x, y, [(-0.72, 0.0), (0.42, 0.72), (0.42, -0.72)]) - 0.06


def right(x, y):
    return left(-x, y)


def roll_left(x, y):
    return turn_arrow(x, y)


def roll_right(x, y):
    return turn_arrow(-x, y)


def handbrake(x, y):
    ring = abs(circle(x, y, 0.5)) - 0.08
    sides = union(arc(x, y, 0.8, 0.1, 135, 225), arc(x, y, 0.8, 0.1, -45, 45))
    stem = capsule(x, y, -0.12, -0.26, -0.12, 0.26, 0.07)
    bowl = union(arc(x, y - 0.1, 0.15, 0.12, -90, 90), capsule(x, y, -0.12, 0.25, 0.0, 0.25, 0.06),
                 capsule(x, y, -0.12, -0.05, 0.0, -0.05, 0.06))
    return union(ring, sides, stem, bowl)


def nitro(x, y):
    flame = union(polygon(x, y + 0.1, FLAME_OUT), polygon(x, y + 0.1, FLAME_LEFT), polygon(x, y + 0.1, FLAME_RIGHT))
    return cut(flame, polygon(x, y + 0.1, FLAME_IN))


def pause(x, y):
    return union(box(x + 0.3, y, 0.14, 0.62, 0.06), box(x - 0.3, y, 0.14, 0.62, 0.06))


def camera(x, y):
    body = union(box(x, y + 0.1, 0.8, 0.5, 0.14), box(x + 0.28, y - 0.48, 0.26, 0.14, 0.06))
    lens = union(cut(circle(x, y + 0.08, 0.36), circle(x, y + 0.08, 0.2)), circle(x, y + 0.08, 0.11))
    lens_hole = cut(circle(x, y + 0.08, 0.36), lens)
    return cut(body, lens_hole)


def skip(x, y):
    return union(polygon(x, y, [(-0.78, 0.58), (-0.78, -0.58), (-0.08, 0.0)]),
                 polygon(x, y, [(-0.1, 0.58), (-0.1, -0.58), (0.6, 0.0)]), box(x - 0.7, y, 0.08, 0.58, 0.03))


def respawn(x, y):
    pole = capsule(x, y, -0.45, -0.75, -0.45, 0.75, 0.07)
    flag = polygon(x, y, [(-0.42, 0.75), (0.62, 0.44), (-0.42, 0.1)])
    return union(pole, flag)


def reset(x, y):
    return union(turn_arrow(x, y), box(x, y, 0.2, 0.13, 0.05))


def box_rot(x, y, hw, hh):
    """A box turned 45 degrees: hw across the diagonal, hh along it."""
    c = math.sqrt(0.5)
    return box((x - y) * c, (x + y) * c, hw, hh)


def repair(x, y):
    """A spanner lying corner to corner, its open jaw at the upper right."""
    handle = capsule(x, y, -0.56, -0.56, 0.24, 0.24, 0.14)
    head = circle(x - 0.36, y - 0.36, 0.34)
    notch = box_rot(x - 0.58, y - 0.58, 0.12, 0.3)
    hole = circle(x + 0.56, y + 0.56, 0.06)
    return cut(union(handle, cut(head, notch)), hole)


ICONS = {"gas": gas, "brake": brake, "left": left, "right": right, "roll-left": roll_left,
         "roll-right": roll_right, "handbrake": handbrake, "nitro": nitro, "pause": pause,
         "camera": camera, "skip": skip, "respawn": respawn, "reset": reset, "repair": repair}


def render(shape):
    px = 2.0 / SIZE
    rows = []
    for j in range(SIZE):
        y = 1 - (j + 0.5) * px
        row = bytearray()
        for i in range(SIZE):
            x = (i + 0.5) * px - 1
            d = shape(x * 1.12, y * 1.12) / 1.12
            a = max(0.0, min(1.0, 0.5 - d / px))
            row += bytes((255, 255, 255, int(a * 255 + 0.5)))
        rows.append(row)
    return rows


def main():
    out = os.environ.get("HUD_ICONS_OUT", HERE)
    for name, shape in ICONS.items():
        path = os.path.join(out, "hud-" + name + ".png")
        png.write(path, SIZE, SIZE, render(shape))
        print(path)


main()
