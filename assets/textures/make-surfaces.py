#!/usr/bin/env python3
"""Makes the tileable surface pictures of the tracks and props in this folder: asphalt, road
markings (asphalt with a dashed centre line and solid edge lines), kerb stripes, the other roads (a
dirt track with wheel ruts, concrete slabs with a yellow edge line, snow-dusted asphalt), the verges
that edge each road where it has no kerb, grass, dirt, sand, snow, rock, concrete, metal plate,
wood planks, a block's facade of windows, leaves and bark, plus "ground-detail", a mid-grey grain
that materials multiply in as a detail picture, and "skid-pad", the free-ride park's drift pad in one
picture. Every picture wraps at its edges (noise on a periodic lattice), so it repeats without seams.
Colours are sRGB; the renderer lights them in linear light.
Standard library only and deterministic. Usage: assets/textures/make-surfaces.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(name, size, rows):
    """rows: a list of `size` bytearrays of RGB triples, top row first."""
    print(png.write(os.path.join(HERE, name + ".png"), size, size, rows, png.RGB))


class Noise:
    """Value noise that wraps every `period` lattice cells, summed over octaves (fractal)."""

    def __init__(self, seed, period):
        rng = random.Random(seed)
        self.period = period
        self.values = [rng.random() for _ in range(256 * 256)]

    def lattice(self, x, y, p):
        return self.values[(x % p) * 256 + (y % p)]

    def smooth(self, u, v, p):
        x0, y0 = math.floor(u), math.floor(v)
        fx, fy = u - x0, v - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a = self.lattice(x0, y0, p) + (self.lattice(x0 + 1, y0, p) - self.lattice(x0, y0, p)) * fx
        b = self.lattice(x0, y0 + 1, p) + (self.lattice(x0 + 1, y0 + 1, p) - self.lattice(x0, y0 + 1, p)) * fx
        return a + (b - a) * fy

    def fractal(self, s, t, octaves=4):
        """s, t in 0..1 (one tile); result about 0..1."""
        total, amp, norm = 0.0, 1.0, 0.0
        p = self.period
        for _ in range(octaves):
            total += self.smooth(s * p, t * p, p) * amp
            norm += amp
            amp *= 0.5
            p *= 2
        return total / norm


def clamp8(v):
    return max(0, min(255, int(v + 0.5)))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def make(name, size, colour):
    """colour(s, t) -> (r, g, b) in 0..255 for s, t in 0..1."""
    rows = []
    for y in range(size):
        row = bytearray()
        t = y / size
        for x in range(size):
            r, g, b = colour(x / size, t)
            row += bytes((clamp8(r), clamp8(g), clamp8(b)))
        rows.append(row)
    write_png(name, size, rows)


def grain(seed):
    rng = random.Random(seed)
    table = [rng.random() for _ in range(4096)]
    return lambda s, t: table[(int(s * 4093) * 7919 + int(t * 4091) * 104729) % 4096]


def asphalt_colour():
    patches, fine, speck = Noise(11, 4), Noise(12, 32), grain(13)

    def colour(s, t):
        p = patches.fractal(s, t, 3)
        g = 58 + 16 * (p - 0.5) + 18 * (fine.fractal(s, t, 2) - 0.5)
        k = speck(s, t)
        if k > 0.985:
            g += 40 * (k - 0.985) / 0.015  # light stones in the mix
        elif k < 0.02:
            g -= 14
        return (g, g, g + 3)
    return colour


def road_markings_colour():
    asphalt = asphalt_colour()
    wear = Noise(21, 16)

    def colour(s, t):
        base = asphalt(s, t)
        # A dashed white centre line running along t (the road's length): dash over the first 60 %.
        if abs(s - 0.5) < 0.035 and t < 0.6:
            w = 0.8 + 0.2 * wear.fractal(s, t, 3)
            return mix(base, (228, 228, 222), w)
        # Solid edge lines a little in from each side.
        if 0.012 < min(s, 1 - s) < 0.032:
            return mix(base, (222, 222, 214), 0.75 + 0.2 * wear.fractal(s, t, 3))
        return base
    return colour


def road_dirt_colour():
    """A packed dirt track: two darker wheel ruts, loose stones between them and at the sides."""
    dirt, ruts, speck = dirt_colour(), Noise(131, 8), grain(132)

    def colour(s, t):
        r, g, b = dirt(s, t)
        wobble = 0.02 * (ruts.fractal(s, t, 2) - 0.5)
        for centre in (0.3, 0.7):
            d = abs(s - centre + wobble)
            if d < 0.08:
                k = (1 - d / 0.08) ** 2
                r, g, b = r - 26 * k, g - 24 * k, b - 18 * k
        side = min(s, 1 - s)
        if side < 0.1:
            lift = (0.1 - side) * 120
            r, g, b = r + lift, g + lift * 0.8, b + lift * 0.6
        if speck(s, t) > 0.985:
            r, g, b = r + 34, g + 30, b + 26
        return (r, g, b)
    return colour


def road_concrete_colour():
    """Dock concrete: slabs with joints across and down the middle, a yellow edge line, tyre marks."""
    concrete, wear = concrete_colour(), Noise(141, 16)

    def colour(s, t):
        r, g, b = concrete(s, t)
        if abs(s - 0.5) < 0.004 or min(t % 0.5, 0.5 - t % 0.5) < 0.004:
            r, g, b = r - 40, g - 40, b - 40
        if 0.015 < min(s, 1 - s) < 0.045:
            w = 0.7 + 0.25 * wear.fractal(s, t, 3)
            r, g, b = mix((r, g, b), (226, 184, 40), w)
        mark = max(0.0, wear.fractal(s * 0.5, t, 2) - 0.62) * 2.2
        if abs(s - 0.35) < 0.05 or abs(s - 0.65) < 0.05:
            r, g, b = mix((r, g, b), (70, 70, 72), mark)
        return (r, g, b)
    return colour


def road_snow_colour():
    """Asphalt under a dusting of snow: clear in the wheel tracks, white at the sides and the middle."""
    asphalt, drift, fine = asphalt_colour(), Noise(151, 8), Noise(152, 64)

    def colour(s, t):
        base = asphalt(s, t)
        tracks = min(abs(s - 0.3), abs(s - 0.7))
        cover = 0.25 + 0.9 * min(1.0, tracks / 0.18) + 0.5 * (drift.fractal(s, t, 3) - 0.5)
        cover += max(0.0, 0.12 - min(s, 1 - s)) * 6
        cover = max(0.0, min(1.0, cover - 0.25 * fine.fractal(s, t, 1)))
        return mix(base, (226, 232, 240), cover * 0.9)
    return colour


def verge_colour(look):
    """The strip along a road's edge where it has no kerb: s runs across it from the road's edge on
    one side of the road and from its outer edge on the other, so the picture is the same both ways."""
    pick = {"asphalt": (asphalt_colour(), (96, 96, 92)), "dirt": (dirt_colour(), (150, 118, 84)),
            "concrete": (concrete_colour(), (176, 172, 164)), "snow": (snow_colour(), (236, 240, 246))}
    base_colour, top = pick[look]
    stones = grain(161)

    def colour(s, t):
        r, g, b = base_colour(s, t)
        middle = 1 - abs(2 * s - 1)  # 1 in the middle of the strip, 0 at its edges
        r, g, b = mix((r, g, b), top, 0.35 * middle)
        if look == "concrete" and int(t * 4) % 2 == 0 and 0.35 < s < 0.65:
            r, g, b = mix((r, g, b), (30, 30, 30), 0.15)
        if look in ("asphalt", "dirt") and stones(s, t) > 0.97:
            r, g, b = r + 40, g + 38, b + 34
        return (r, g, b)
    return colour


def kerb_colour():
    n = Noise(31, 8)

    def colour(s, t):
        red = int(t * 4) % 2 == 0  # four stripes along the length
        base = (196, 36, 32) if red else (232, 230, 224)
        d = 18 * (n.fractal(s, t, 3) - 0.5)
        edge = min(s, 1 - s) < 0.04
        shade = 0.8 if edge else 1.0
        return tuple((c + d) * shade for c in base)
    return colour


def grass_colour():
    large, blades, speck = Noise(41, 4), Noise(42, 64), grain(43)

    def colour(s, t):
        l = large.fractal(s, t, 3)
        b = blades.fractal(s, t, 2)
        base = mix((68, 122, 44), (104, 152, 58), l)
        base = mix(base, (52, 98, 36), max(0.0, b - 0.55) * 1.6)
        if speck(s, t) > 0.995:
            base = (170, 190, 90)
        return base
    return colour


def dirt_colour():
    large, fine, speck = Noise(51, 4), Noise(52, 32), grain(53)

    def colour(s, t):
        base = mix((112, 84, 58), (138, 106, 74), large.fractal(s, t, 3))
        d = 22 * (fine.fractal(s, t, 2) - 0.5)
        k = speck(s, t)
        if k > 0.99:
            d += 30
        return tuple(c + d for c in base)
    return colour


def sand_colour():
    dunes, fine = Noise(61, 4), Noise(62, 64)

    def colour(s, t):
        ripple = 0.5 + 0.5 * math.sin((t * 12 + dunes.fractal(s, t, 2) * 3) * 2 * math.pi)
        base = mix((214, 184, 132), (232, 206, 156), 0.6 * ripple + 0.4 * dunes.fractal(s, t, 3))
        d = 14 * (fine.fractal(s, t, 1) - 0.5)
        return tuple(c + d for c in base)
    return colour


def snow_colour():
    drifts, fine = Noise(71, 4), Noise(72, 64)

    def colour(s, t):
        # Off-white with blue in the hollows; never pure white.
        base = mix((196, 208, 226), (232, 236, 242), drifts.fractal(s, t, 3))
        d = 8 * (fine.fractal(s, t, 1) - 0.5)
        return tuple(c + d for c in base)
    return colour


def rock_colour():
    strata, cracks = Noise(81, 4), Noise(82, 16)

    def colour(s, t):
        band = 0.5 + 0.5 * math.sin((t * 6 + strata.fractal(s, t, 3) * 2.5) * 2 * math.pi)
        base = mix((104, 98, 92), (142, 134, 124), band)
        c = cracks.fractal(s, t, 3)
        if abs(c - 0.5) < 0.02:
            base = mix(base, (60, 56, 52), 0.7)
        return base
    return colour


def concrete_colour():
    stains, fine, speck = Noise(91, 4), Noise(92, 64), grain(93)

    def colour(s, t):
        g = 150 + 22 * (stains.fractal(s, t, 3) - 0.5) + 12 * (fine.fractal(s, t, 1) - 0.5)
        if speck(s, t) < 0.01:
            g -= 30  # air holes
        # Expansion joints at the tile edges, so slabs repeat as slabs.
        if min(s, 1 - s) < 0.006 or min(t, 1 - t) < 0.006:
            g -= 45
        return (g, g - 2, g - 6)
    return colour


def metal_colour():
    brushed, rust = Noise(101, 8), Noise(102, 4)

    def colour(s, t):
        g = 132 + 20 * (brushed.fractal(s * 0.05, t, 3) - 0.5)
        # Diamond tread plate.
        u, v = (s * 16) % 1, (t * 16 + (0.5 if int(s * 16) % 2 else 0)) % 1
        if abs(u - 0.5) * 3 + abs(v - 0.5) < 0.35:
            g += 34
        r = max(0.0, rust.fractal(s, t, 3) - 0.68) * 3
        return mix((g, g + 2, g + 6), (120, 70, 40), r)
    return colour


def wood_colour():
    grain_n, knots = Noise(111, 8), Noise(112, 4)

    def colour(s, t):
        plank = int(s * 4)
        ring = 0.5 + 0.5 * math.sin((s * 4 - plank) * 40 + grain_n.fractal(s * 0.3, t, 3) * 12 + plank * 1.7)
        base = mix((128, 86, 50), (168, 120, 72), ring)
        base = mix(base, (150, 104, 62), knots.fractal(s, t, 2) * 0.4)
        if (s * 4) % 1 < 0.03:
            base = mix(base, (52, 36, 24), 0.8)  # gaps between planks
        return base
    return colour


def facade_colour():
    """A block's wall, four floors by four bays a repeat: pale concrete bands between rows of dark
    glass with frames, about one pane in ten lit. The top left corner is plain concrete (a roof's)."""
    stains, panes = Noise(131, 4), grain(132)

    def colour(s, t):
        g = 168 + 26 * (stains.fractal(s, t, 3) - 0.5)
        wall = (g, g - 3, g - 9)
        bay, floor = int(s * 4), int(t * 4)
        u, v = s * 4 - bay, t * 4 - floor
        if 0.12 < u < 0.88 and 0.22 < v < 0.86:
            lit = panes((bay + 0.5) / 4, (floor + 0.5) / 4) > 0.9
            if abs(u - 0.5) < 0.025 or abs(v - 0.54) < 0.025:
                return mix(wall, (70, 72, 76), 0.6)  # the mullions
            glass = (236, 206, 140) if lit else mix((46, 62, 84), (92, 114, 138), (1 - v) * 0.6)
            return glass if s > 0.06 or t > 0.06 else wall
        if 0.86 <= v < 0.92:
            return mix(wall, (90, 88, 86), 0.5)  # a sill's shadow
        return wall
    return colour


def leaves_colour():
    """Foliage: clumps of leaves in three greens with dark gaps between them."""
    clumps, fine, speck = Noise(141, 8), Noise(142, 32), grain(143)

    def colour(s, t):
        c = clumps.fractal(s, t, 3)
        f = fine.fractal(s, t, 2)
        base = mix((38, 78, 28), (96, 146, 52), min(1.0, max(0.0, (c - 0.3) * 2.2)))
        base = mix(base, (24, 46, 20), max(0.0, 0.42 - f) * 2.4)
        if speck(s, t) > 0.985:
            base = mix(base, (150, 186, 86), 0.6)  # leaves catching the light
        return base
    return colour


def bark_colour():
    """Bark: dark vertical furrows in grey-brown."""
    furrows, fine = Noise(151, 8), Noise(152, 32)

    def colour(s, t):
        f = 0.5 + 0.5 * math.sin((s * 10 + furrows.fractal(s, t * 0.2, 3) * 3) * 2 * math.pi)
        base = mix((62, 48, 36), (112, 94, 76), f)
        return tuple(c + 18 * (fine.fractal(s, t, 2) - 0.5) for c in base)
    return colour


def detail_colour():
    fine = Noise(121, 32)

    def colour(s, t):
        g = 128 + 36 * (fine.fractal(s, t, 3) - 0.5)
        return (g, g, g)
    return colour


def skid_pad_colour():
    """The park's drift pad, 110 x 98 m in one picture: its concrete slabs (11 x 10 of them, as the
    tiled concrete laid them), a painted border, a figure of eight of two 20 m circles and a centre
    line across it, the paint worn where tyres slide."""
    concrete, wear = concrete_colour(), Noise(131, 32)
    size_x, size_z = 110.0, 98.0

    def colour(s, t):
        base = concrete((s * 11) % 1, (t * 10) % 1)
        x, z = (s - 0.5) * size_x, (t - 0.5) * size_z
        paint = None
        if 1.2 < min(size_x / 2 - abs(x), size_z / 2 - abs(z)) < 1.6:
            paint = (232, 232, 226)
        for cx in (-27.5, 27.5):
            if abs(math.hypot(x - cx, z) - 20) < 0.22:
                paint = (236, 196, 40)
        if abs(x) < 0.15 and abs(z) < size_z / 2 - 1.6:
            paint = (232, 232, 226)
        if paint is None:
            return base
        return mix(base, paint, 0.55 + 0.35 * wear.fractal(s, t, 3))
    return colour


make("asphalt", 512, asphalt_colour())
make("road-markings", 512, road_markings_colour())
make("kerb", 256, kerb_colour())
make("road-dirt", 512, road_dirt_colour())
make("road-concrete", 512, road_concrete_colour())
make("road-snow", 512, road_snow_colour())
for look in ("asphalt", "dirt", "concrete", "snow"):
    make("verge-" + look, 128, verge_colour(look))
make("grass", 512, grass_colour())
make("dirt", 512, dirt_colour())
make("sand", 512, sand_colour())
make("snow", 512, snow_colour())
make("facade", 512, facade_colour())
make("leaves", 256, leaves_colour())
make("bark", 128, bark_colour())
make("rock", 512, rock_colour())
make("concrete", 512, concrete_colour())
make("metal", 256, metal_colour())
make("wood", 256, wood_colour())
make("ground-detail", 256, detail_colour())
make("skid-pad", 1024, skid_pad_colour())
