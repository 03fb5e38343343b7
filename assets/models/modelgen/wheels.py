"""The wheels: a rounded tyre (grooved or knobbly) and a rim of spokes or a holed disc, the same on
both faces so one file serves either side of a car."""
import math

from genlib.mesh import box, cylinder, fan, grid, revolve
from genlib.vec import lerp

from .materials import RUBBER, TRIM, Material, Node


def tyre_mesh(R, W, rim_ratio=0.62, knobs=0, sides=None):
    """A rounded tyre about the Y axis (turned to X later): sidewalls, shoulders and a tread with a
    groove band; `knobs` > 0 cuts that many blocks around the tread."""
    Rr = R * rim_ratio
    h = W / 2
    g = min(0.018, R * 0.05)
    sides = sides or (12 if knobs else 16)
    wall = [(Rr, -h * 0.82), (lerp(Rr, R, 0.6), -h), (R * 0.97, -h * 0.9)]
    tread = [(R * 0.97, -h * 0.9), (R, -h * 0.62), (R, -h * 0.2), (R - g, -h * 0.13), (R - g, h * 0.13),
             (R, h * 0.2), (R, h * 0.62), (R * 0.97, h * 0.9)]
    if knobs:  # blocks instead of the groove band
        tread = [(R * 0.97, -h * 0.9), (R, -h * 0.62), (R, h * 0.62), (R * 0.97, h * 0.9)]
    other = [(r, -y) for r, y in reversed(wall)]
    inner = [(Rr, h * 0.82), (Rr, -h * 0.82)]
    m = revolve([wall, other, inner], sides)
    P = []
    for k, (r, y) in enumerate(tread):
        row = []
        for j in range(sides * (2 if knobs else 1) + 1):
            a = 2 * math.pi * j / (sides * (2 if knobs else 1))
            rr = r
            if knobs and 0 < k < len(tread) - 1 and (j // 1) % 2 == 1:
                rr = r - R * 0.05
            row.append((rr * math.cos(a), y, rr * math.sin(a)))
        P.append(row)
    m.append(grid(P).flat())
    return m.rotated("z", 90)  # axle along X


def rim_mesh(R, W, style, spokes, rim_ratio=0.62):
    """Rim parts about the X axis, the same on both faces so it fits either side of the car.
    Returns (rim mesh, dark mesh): the dark one is the brake/back disc and the holes."""
    Rr = R * rim_ratio * 0.98
    h = W / 2
    rim = cylinder(Rr, W * 0.86, 16, axis="x", caps=False)
    dark = cylinder(Rr * 0.97, 0.02, 12, axis="x")
    face = h * 0.45  # how far the spoke faces stand from the centre plane
    hub = cylinder(Rr * 0.24, 2 * face + 0.03, 10, axis="x")
    rim.append(hub)
    if style == "spokes":
        for k in range(spokes):
            a = 360.0 * k / spokes
            for s in (-1, 1):
                sp = box((0.03, Rr * 0.78, Rr * 0.2), (s * face, Rr * 0.55, 0)).rotated("x", a)
                rim.append(sp)
    else:  # a dished disc with holes that show the spin
        for s in (-1, 1):
            disc = revolve([[(Rr * 0.98, 0.01), (Rr * 0.7, -0.012), (Rr * 0.2, 0.0)]], 14)
            rim.append(disc.rotated("z", -90 * s).moved((s * face, 0, 0)))
            for k in range(spokes):
                a = 2 * math.pi * (k + 0.5) / spokes
                cx, cy, cz = s * (face + 0.006), Rr * 0.5 * math.cos(a), Rr * 0.5 * math.sin(a)
                ring = [(cx, cy + Rr * 0.13 * math.cos(b), cz + Rr * 0.13 * math.sin(b))
                        for b in (2 * math.pi * q / 7 for q in range(7))]
                dark.append(fan(ring, (cx, cy, cz), (s, 0, 0)))
    return rim, dark


def build_wheel(design):
    x, y, z, R, W = design["wheels"]
    w = design.get("wheel", {})
    ratio = w.get("rim_ratio", 0.62)
    rim_mat = Material(design["name"].title() + " Rim", w.get("color", (0.8, 0.82, 0.86)) + (1.0,),
                       w.get("metallic", 0.9), w.get("roughness", 0.3))
    rim, dark = rim_mesh(R, W, w.get("style", "spokes"), w.get("spokes", 5), ratio)
    tyre = tyre_mesh(R, W, ratio, w.get("knobs", 0))
    return [Node("Tyre", [(RUBBER, tyre)]), Node("Rim", [(rim_mat, rim), (TRIM, dark)])]
