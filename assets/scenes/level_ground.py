"""The ground of a career level: a height field shaped round the level's roads, written as the
heightmap a `Terrain` reads (assets/terrain/level-NN.height.png). Used by make-levels.py.

Near the roads the ground is flat, as the roads were designed on (a raised road keeps its own
embankment, whose paved slopes a car that runs wide can still grip), and
wherever the ground would be higher than a road it is cut down to it. Between the roads, from
14 m off them, it rolls in low hills; beyond the boundary fence it rises into the hills round the
level. Every height is checked against the roads.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TERRAIN_DIR = os.path.join(HERE, "..", "terrain")

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import png  # noqa: E402
from genlib.noise import fbm, smooth  # noqa: E402

CELL = 2.0            # metres between height samples
OUTSIDE = 170.0       # metres of ground beyond the fence on every side
SHOULDER = 3.0        # metres beside a road that are as low as the road's lowest edge
UNDER = 0.02          # the ground's top this far under a road's lowest edge (as flat ground was)
CUT = math.tan(math.radians(40))    # slope of a cutting down to a road
REACH = 45.0          # metres from a road's edge that it shapes the ground
ROLL = 2.5            # metres the ground between the roads rolls up and down


def curve_heights(pts, k, steps=16):
    """Heights of a road's curve from its point k to point k + 1, evenly in the curve's parameter,
    as the game lays it: a centripetal Catmull-Rom spline whose ends run on straight. At the foot of
    a slope the curve runs a little under both of its points."""
    n = len(pts)

    def at(i):
        if i < 0:
            return [2 * a - b for a, b in zip(pts[0], pts[1])]
        if i >= n:
            return [2 * a - b for a, b in zip(pts[n - 1], pts[n - 2])]
        return pts[i]

    p = [at(k - 1), at(k), at(k + 1), at(k + 2)]
    t = [0.0]
    for a, b in zip(p, p[1:]):
        t.append(t[-1] + max(math.sqrt(math.dist(a, b)), 1e-3))

    def mix(a, b, ta, tb, u):
        return a * (tb - u) / (tb - ta) + b * (u - ta) / (tb - ta)

    out = []
    for i in range(steps + 1):
        u = t[1] + (t[2] - t[1]) * i / steps
        y = [q[1] for q in p]
        a1, a2, a3 = mix(y[0], y[1], t[0], t[1], u), mix(y[1], y[2], t[1], t[2], u), mix(y[2], y[3], t[2], t[3], u)
        out.append(mix(mix(a1, a2, t[0], t[2], u), mix(a2, a3, t[1], t[3], u), t[1], t[2], u))
    return out


def sag(curve, a, b, t):
    """How far the curve runs under the straight line from height a to height b near t (0 to 1 along
    the stretch, a sample either side as the curve's parameter is not quite the distance): 0 or less."""
    steps = len(curve) - 1
    i = min(int(t * steps), steps - 1)
    return min(min(curve[j] - (a + (b - a) * j / steps) for j in range(max(i - 1, 0), min(i + 2, steps) + 1)), 0.0)


class Ground:
    def __init__(self, centre, span, seed):
        self.cx, self.cz = centre
        self.hx, self.hz = span[0] / 2, span[1] / 2
        self.size = [math.ceil((span[0] + 2 * OUTSIDE) / CELL) * CELL,
                     math.ceil((span[1] + 2 * OUTSIDE) / CELL) * CELL]
        self.cols, self.rows = int(self.size[0] / CELL) + 1, int(self.size[1] / CELL) + 1
        self.x0, self.z0 = self.cx - self.size[0] / 2, self.cz - self.size[1] / 2
        self.seed = seed
        n = self.cols * self.rows
        self.ceil = [1e9] * n     # the ground is cut down to at most this (under and beside roads)
        self.near = [1e9] * n     # metres to the nearest road edge or paved area
        self.heights = None

    def cells_around(self, x0, z0, x1, z1):
        i0 = max(0, int((min(x0, x1) - self.x0) / CELL))
        i1 = min(self.cols - 1, int((max(x0, x1) - self.x0) / CELL) + 1)
        j0 = max(0, int((min(z0, z1) - self.z0) / CELL))
        j1 = min(self.rows - 1, int((max(z0, z1) - self.z0) / CELL) + 1)
        for j in range(j0, j1 + 1):
            z = self.z0 + j * CELL
            for i in range(i0, i1 + 1):
                yield j * self.cols + i, self.x0 + i * CELL, z

    def add_road(self, road):
        """A road of make-levels.py: its points (x, y, z), banking (degrees) and width."""
        half = road["width"] / 2
        pts, banks = road["points"], road["banking"]
        reach = half + SHOULDER + REACH
        for k in range(len(pts) - 1):
            a, b = pts[k], pts[k + 1]
            curve = curve_heights(pts, k)
            # Under the road's lowest edge (where its curve sags under its points, under the curve),
            # and never above the flat ground round it.
            lows = [min(p[1] - UNDER - (half + 1) * math.sin(math.radians(abs(bank))), 0.0)
                    for p, bank in ((a, banks[k]), (b, banks[k + 1]))]
            dx, dz = b[0] - a[0], b[2] - a[2]
            length2 = dx * dx + dz * dz or 1e-9
            for c, x, z in self.cells_around(a[0] - reach, a[2] - reach, b[0] + reach, b[2] + reach):
                t = min(max(((x - a[0]) * dx + (z - a[2]) * dz) / length2, 0.0), 1.0)
                edge = math.hypot(x - a[0] - dx * t, z - a[2] - dz * t) - half
                if edge > reach - half:
                    continue
                low = lows[0] + (lows[1] - lows[0]) * t + sag(curve, a[1], b[1], t)
                self.ceil[c] = min(self.ceil[c], low + max(edge - SHOULDER, 0.0) * CUT)
                self.near[c] = min(self.near[c], edge)

    def add_pad(self, x0, z0, x1, z1):
        """A paved area lying on the ground at height 0."""
        lo_x, hi_x, lo_z, hi_z = min(x0, x1), max(x0, x1), min(z0, z1), max(z0, z1)
        for c, x, z in self.cells_around(lo_x - REACH, lo_z - REACH, hi_x + REACH, hi_z + REACH):
            out = math.hypot(max(lo_x - x, 0, x - hi_x), max(lo_z - z, 0, z - hi_z))
            self.ceil[c] = min(self.ceil[c], -0.05 + max(out - 1, 0.0) * CUT)
            self.near[c] = min(self.near[c], out)

    def natural(self, x, z, near):
        """The ground before the roads shape it: rolling inside the fence, hills outside."""
        inside = min(self.hx - abs(x - self.cx), self.hz - abs(z - self.cz))
        if inside >= 0:
            weight = smooth((near - 14) / 26) * smooth((inside - 6) / 24)
            return ROLL * fbm(x / 70, z / 70, self.seed, 3) * weight if weight > 0 else 0.0
        rise = smooth((-inside - 12) / 110)
        return rise * (5 + 17 * fbm(x / 95, z / 95, self.seed + 7, 4)) if rise > 0 else 0.0

    def build(self):
        self.heights = []
        for c in range(self.cols * self.rows):
            x, z = self.x0 + (c % self.cols) * CELL, self.z0 + (c // self.cols) * CELL
            self.heights.append(min(self.natural(x, z, self.near[c]), self.ceil[c]))
        return self

    def height_at(self, x, z):
        """The ground's height at (x, z), as the terrain interpolates it."""
        fx = min(max((x - self.x0) / CELL, 0.0), self.cols - 1.001)
        fz = min(max((z - self.z0) / CELL, 0.0), self.rows - 1.001)
        i, j = int(fx), int(fz)
        u, v = fx - i, fz - j
        h = self.heights
        c = j * self.cols + i
        # The mesh splits each cell into two triangles; the bilinear value is close enough for the
        # checks and the placement here, which keep a margin.
        return (h[c] * (1 - u) + h[c + 1] * u) * (1 - v) + (h[c + self.cols] * (1 - u) + h[c + self.cols + 1] * u) * v

    def lowest_under(self, x, z, half):
        """The lowest ground under a square footprint (for a block standing on a slope)."""
        return min(self.height_at(x + dx, z + dz) for dx in (-half, 0, half) for dz in (-half, 0, half))

    def check_roads(self, level, roads):
        """Every road's surface, edges included, stays above the ground it lies on."""
        for road in roads:
            half = road["width"] / 2
            pts = road["points"]
            for k, (p, bank) in enumerate(zip(pts, road["banking"])):
                q = pts[min(k + 1, len(pts) - 1)] if k + 1 < len(pts) else p
                r = pts[k - 1] if k > 0 else p
                dx, dz = q[0] - r[0], q[2] - r[2]
                norm = math.hypot(dx, dz) or 1.0
                rx, rz = dz / norm, -dx / norm
                drop = half * math.sin(math.radians(abs(bank)))
                for side in (-1.0, 0.0, 1.0):
                    x, z = p[0] + rx * half * side * 0.95, p[2] + rz * half * side * 0.95
                    top = p[1] - (drop if side else 0)
                    if self.height_at(x, z) > top - 0.01:
                        raise ValueError(f"level {level}: the ground stands over a road at {x:.0f}, {z:.0f}")
            # And between the points, along the curve (where it sags at the foot of a slope).
            for k in range(len(pts) - 1):
                a, b = pts[k], pts[k + 1]
                curve = curve_heights(pts, k)
                for i, y in enumerate(curve):
                    f = i / (len(curve) - 1)
                    x, z = a[0] + (b[0] - a[0]) * f, a[2] + (b[2] - a[2]) * f
                    if self.height_at(x, z) > y - 0.01:
                        raise ValueError(f"level {level}: the ground stands over a road's curve at {x:.0f}, {z:.0f}")

    def write(self, name):
        lo = math.floor(min(self.heights)) - 1.0
        span = 65.535
        while lo + span < max(self.heights) + 1:
            span *= 2
        hi = lo + span
        # The picture's top row is the far (+z) edge.
        rows = []
        for r in range(self.rows):
            j = self.rows - 1 - r
            row = self.heights[j * self.cols:(j + 1) * self.cols]
            rows.append([min(max(round((h - lo) / span * 65535), 0), 65535) for h in row])
        path = os.path.join(TERRAIN_DIR, name + ".height.png")
        png.write(path, self.cols, len(rows), png.grey16_rows(rows), png.GREY, 16)
        return {"heightmap": {"resource": name}, "size": [round(self.size[0], 3), round(self.size[1], 3)],
                "heightRange": [round(lo, 3), round(hi, 3)]}
