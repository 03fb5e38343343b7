#!/usr/bin/env python3
"""Makes the terrains' heightmaps: 16-bit greyscale PNG files ("<name>.height.png") that the
Terrain component reads; terrains.json, which lists for each one the size and heightRange fields a
scene's Terrain must give it; and sea-ripples.png, the picture on the sea of "Theme Harbour".

    assets/terrain/make-terrain.py                 # every terrain described below
    assets/terrain/make-terrain.py --layout my.json  # one terrain described by a file of its own
    assets/terrain/make-terrain.py --list          # the terrains described below

Plain Python 3, standard library only, and deterministic: the same description always gives the
same bytes. A description is a JSON object (see TERRAINS below for full examples):

    "name"        file name, "<name>.height.png"
    "samples"     [columns, rows] of height samples (2 to 4097 each)
    "size"        [x, z] metres the terrain covers; its centre is the origin of its own frame
    "heightRange" [lowest, highest] metres: 16-bit value 0 and 65535 (pick a range 65.535 m wide,
                  or a multiple, and whole-millimetre heights such as 0 come out exact)
    "seed"        number for the noise
    "base"        height in metres before anything else is added
    "hills"       {"height": m, "scale": m, "octaves": n}: rolling noise hills (0 to height)
    "ridges"      {"height": m, "scale": m}: sharp-crested ridged noise on top
    "rim"         {"from": m, "to": m, "height": m}: ground rising from distance `from` of the
                  centre (a square distance: the larger of |x| and |z|) to `height` at `to`
    "valleys"     [{"path": [[x, z], ...], "width": m, "depth": m}]: soft troughs along a line
    "canyons"     [{"path": [[x, z], ...], "width": m, "depth": m, "wall": m}]: steep-walled cuts,
                  flat floors `width` wide, walls `wall` wide
    "flat"        [{"at": [x, z], "radius": m, "height": m, "blend": m}] round pads or
                  [{"at": [x, z], "size": [w, d], "rotation": deg, "height": m, "blend": m}] boxes:
                  exactly `height` inside, blending back to the ground over `blend` metres
    "corridors"   [{"path": [[x, z, h], ...], "width": m, "blend": m}]: a flat road bed along a
                  line, level across and following the path's heights along it (h optional: the
                  ground's smoothed height there); where corridors and pads overlap the last wins
    "sea"         {"level": m, "shore": m, "depth": m}: ground below `level` + `shore` is pushed
                  down (to at most `depth` under `level`) so that a sea plane at `level` has a clean
                  shore line with `shore` metres of beach above it

Coordinates are metres in the terrain's frame: x to the right, z forward (the picture's top row is
the far +z edge), as a scene sees them when the Terrain's object sits at the origin.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import jsonfile, png  # noqa: E402
from genlib.noise import fbm, hash01, ridged, smooth  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The mega ramp's run-in in the free-ride park: along x = -150 from the pad on the south rim (30 m
# up at z = -362) down to the park's floor at z = -150, on a half cosine (no kink at either end that
# would throw a fast car into the air); the scene's "Mega Ramp" road follows the same heights.
MEGA_RAMP_RUN_IN = [[-150, z, round(15 * (1 + math.cos(math.pi * min(max((z + 362) / 212, 0), 1))), 3)]
                    for z in range(-370, -141, 4)]

# Free ride: the stunt park's flat ground (its ramps, lanes and pads) inside |x|, |z| < 175, rolling
# hills all round it, higher hills and a rim of mountains at the edges so cars stay in; the mega
# ramp's run-in comes down from a pad on the south rim.
FREE_RIDE = {
    "name": "free-ride",
    "samples": [257, 257],
    "size": [800, 800],
    "heightRange": [-5, 60.535],
    "seed": 11,
    "base": 0,
    "hills": {"height": 14, "scale": 140, "octaves": 4},
    "rim": {"from": 250, "to": 398, "height": 30},
    "valleys": [{"path": [[-400, 260], [-230, 230], [-120, 300], [0, 330]], "width": 70, "depth": 6}],
    "flat": [{"at": [0, 0], "size": [350, 350], "rotation": 0, "height": 0, "blend": 80},
             # The mega ramp's start: a level pad up on the south rim to turn round on.
             {"at": [-150, -368], "radius": 22, "height": 30, "blend": 18}],
    "corridors": [
        # The mega ramp's run-in: from the pad on the rim straight down into the park.
        {"path": MEGA_RAMP_RUN_IN, "width": 20, "blend": 24},
        # The start straight goes on north out of the park and climbs onto the hills; a track
        # runs east from its top along the hillside.
        {"path": [[0, 175, 0], [0, 215, 3], [0, 270, 9], [0, 340, 15]], "width": 20, "blend": 24},
        {"path": [[0, 300, 11.5], [80, 310, 12], [170, 290, 11], [250, 240, 9]], "width": 16, "blend": 20},
    ],
}

# Desert canyon: a winding canyon with a flat track floor between mesas; a start pad at its mouth.
CANYON = {
    "name": "canyon",
    "samples": [257, 257],
    "size": [600, 600],
    "heightRange": [-20, 45.535],
    "seed": 23,
    "base": 16,
    "hills": {"height": 10, "scale": 90, "octaves": 4},
    "ridges": {"height": 8, "scale": 70},
    "canyons": [{"path": [[-300, -200], [-150, -160], [-40, -40], [60, 40], [170, 60], [300, 180]],
                 "width": 26, "depth": 18, "wall": 16}],
    "flat": [{"at": [-240, -185], "radius": 24, "height": -2, "blend": 20}],
    "corridors": [{"path": [[-240, -185, -2], [-150, -160, -2], [-40, -40, -1.5], [60, 40, -1],
                            [170, 60, -1], [280, 168, -0.5]], "width": 20, "blend": 6}],
}

# Harbour: flat docks 2.1 m above the sea on the near side, a sandy shore sloping into the sea on
# the far side (the sea plane of "Theme Harbour" lies at -0.6 m), low dunes and cliffs behind.
HARBOUR = {
    "name": "harbour",
    "samples": [257, 257],
    "size": [640, 640],
    "heightRange": [-12, 53.535],
    "seed": 5,
    "base": 4,
    "hills": {"height": 12, "scale": 110, "octaves": 4},
    "rim": {"from": 220, "to": 320, "height": 20},
    "valleys": [{"path": [[-320, 120], [0, 110], [320, 130]], "width": 260, "depth": 22}],
    "flat": [{"at": [0, -60], "size": [300, 170], "rotation": 0, "height": 1.5, "blend": 40}],
    "sea": {"level": -0.6, "shore": 1.2},
}

# The shore of "Theme Harbour": a sand flat just under a level's ground (0 m) over the middle
# 900 m, dipping into the sea (-0.6 m) beyond it, with sand bars and a few dunes further out.
HARBOUR_SHORE = {
    "name": "harbour-shore",
    "samples": [65, 65],
    "size": [1600, 1600],
    "heightRange": [-10, 55.535],
    "seed": 9,
    "base": -4.5,
    "hills": {"height": 7.5, "scale": 170, "octaves": 3},
    "flat": [{"at": [0, 0], "size": [900, 900], "rotation": 0, "height": -0.3, "blend": 150}],
}

# Snowy mountain: a valley road climbing between peaks to a pass.
MOUNTAIN = {
    "name": "mountain",
    "samples": [257, 257],
    "size": [640, 640],
    "heightRange": [-45, 151.605],
    "seed": 41,
    "base": 6,
    "hills": {"height": 30, "scale": 150, "octaves": 5},
    "ridges": {"height": 40, "scale": 120},
    "valleys": [{"path": [[0, -330], [0, -150], [-60, 0], [20, 140], [0, 330]], "width": 120, "depth": 45}],
    "flat": [{"at": [0, -250], "radius": 22, "height": 2, "blend": 25}],
    "corridors": [{"path": [[0, -250, 2], [0, -150, 6], [-60, 0, 14], [20, 140, 24], [0, 280, 30]],
                   "width": 16, "blend": 14}],
}

TERRAINS = [FREE_RIDE, CANYON, HARBOUR, MOUNTAIN, HARBOUR_SHORE]


# ---- shapes ----
def closest_on_path(path, x, z):
    """Distance from (x, z) to a polyline, and the path's third coordinate (if any) there."""
    best, best_h = float("inf"), None
    for a, b in zip(path, path[1:]):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length2 = dx * dx + dz * dz or 1e-9
        t = min(max(((x - a[0]) * dx + (z - a[1]) * dz) / length2, 0.0), 1.0)
        px, pz = a[0] + dx * t, a[1] + dz * t
        dist = math.hypot(x - px, z - pz)
        if dist < best:
            best = dist
            best_h = a[2] + (b[2] - a[2]) * t if len(a) > 2 and len(b) > 2 else None
    return best, best_h


def pad_distance(pad, x, z):
    """How far (x, z) lies outside a pad (0 inside)."""
    cx, cz = pad["at"]
    if "radius" in pad:
        return max(math.hypot(x - cx, z - cz) - pad["radius"], 0.0)
    r = math.radians(pad.get("rotation", 0))
    lx = (x - cx) * math.cos(r) - (z - cz) * math.sin(r)
    lz = (x - cx) * math.sin(r) + (z - cz) * math.cos(r)
    w, d = pad["size"]
    ox, oz = max(abs(lx) - w / 2, 0.0), max(abs(lz) - d / 2, 0.0)
    return math.hypot(ox, oz)


def ground(layout, x, z):
    """The natural ground before pads and corridors."""
    seed = layout.get("seed", 1)
    h = layout.get("base", 0.0)
    hills = layout.get("hills")
    if hills:
        s = hills["scale"]
        h += fbm(x / s, z / s, seed, hills.get("octaves", 4)) * hills["height"]
    ridges = layout.get("ridges")
    if ridges:
        s = ridges["scale"]
        h += ridged(x / s, z / s, seed) * ridges["height"]
    rim = layout.get("rim")
    if rim:
        edge = max(abs(x), abs(z))
        h += smooth((edge - rim["from"]) / (rim["to"] - rim["from"])) * rim["height"]
    for v in layout.get("valleys", []):
        dist, _ = closest_on_path(v["path"], x, z)
        h -= v["depth"] * (1 - smooth(dist / (v["width"] / 2)))
    for c in layout.get("canyons", []):
        dist, _ = closest_on_path(c["path"], x, z)
        h -= c["depth"] * (1 - smooth((dist - c["width"] / 2) / c["wall"]))
    sea = layout.get("sea")
    if sea:
        # Below the shore line the ground drops away quickly: a clear edge for the water plane.
        top = sea["level"] + sea["shore"]
        if h < top:
            h = max(top - (top - h) * 1.8, sea["level"] - sea.get("depth", 8))
    return h


def height(layout, x, z):
    h = ground(layout, x, z)
    for pad in layout.get("flat", []):
        blend = max(pad.get("blend", 10), 1e-6)
        t = 1 - smooth(pad_distance(pad, x, z) / blend)
        h += (pad["height"] - h) * t
    for road in layout.get("corridors", []):
        dist, level = closest_on_path(road["path"], x, z)
        if level is None:
            level = ground(layout, x, z)
        half, blend = road["width"] / 2, max(road.get("blend", 10), 1e-6)
        t = 1 - smooth((dist - half) / blend)
        h += (level - h) * t
    return h


# ---- output ----
def make_sea_picture(folder, size=256):
    """sea-ripples.png: tileable ripples of light and dark blue-green for the sea's surface."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Periodic noise: the lattice wraps every `cells`, so the picture tiles.
            v = 0.0
            for cells, amp, seed in ((8, 0.5, 71), (16, 0.3, 72), (32, 0.2, 73)):
                u, w = x * cells / size, y * cells / size
                ix, iz = math.floor(u), math.floor(w)
                fx, fz = smooth(u - ix), smooth(w - iz)
                h = lambda a, b: hash01(a % cells, b % cells, seed)
                n = h(ix, iz) + (h(ix + 1, iz) - h(ix, iz)) * fx
                m = h(ix, iz + 1) + (h(ix + 1, iz + 1) - h(ix, iz + 1)) * fx
                v += (n + (m - n) * fz) * amp
            crest = max(0.0, 1 - abs(v - 0.5) * 9) ** 2  # thin bright lines where the noise crosses mid value
            r = 0.62 + 0.2 * v + 0.18 * crest
            g = 0.8 + 0.12 * v + 0.1 * crest
            b = 0.88 + 0.08 * v + 0.06 * crest
            row.append(tuple(min(255, int(c * 255 + 0.5)) for c in (r, g, b)))
        rows.append(row)
    path = os.path.join(folder, "sea-ripples.png")
    png.write(path, size, len(rows), [bytes(c for pixel in row for c in pixel) for row in rows], png.RGB)
    print("wrote %s" % path)


def check(layout):
    cols, rows = layout["samples"]
    if not (2 <= cols <= 4097 and 2 <= rows <= 4097):
        raise ValueError("%s: samples must be 2 to 4097 each" % layout["name"])
    lo, hi = layout["heightRange"]
    if hi <= lo:
        raise ValueError("%s: heightRange must rise" % layout["name"])


def make(layout, folder):
    check(layout)
    cols, rows = layout["samples"]
    sx, sz = layout["size"]
    lo, hi = layout["heightRange"]
    clipped = 0
    picture = []
    for r in range(rows):
        j = rows - 1 - r  # top row is the far edge
        z = -sz / 2 + sz * j / (rows - 1)
        line = []
        for i in range(cols):
            x = -sx / 2 + sx * i / (cols - 1)
            h = height(layout, x, z)
            code = round((h - lo) / (hi - lo) * 65535)
            if code < 0 or code > 65535:
                clipped += 1
                code = min(max(code, 0), 65535)
            line.append(code)
        picture.append(line)
    path = os.path.join(folder, layout["name"] + ".height.png")
    png.write(path, cols, rows, png.grey16_rows(picture), png.GREY, 16)
    if clipped:
        print("%s: %d samples clipped to the height range" % (path, clipped), file=sys.stderr)
    print("wrote %s (%d x %d samples over %g x %g m)" % (path, cols, rows, sx, sz))
    return {"heightmap": {"resource": layout["name"]}, "size": layout["size"], "heightRange": layout["heightRange"]}


def main(argv):
    if "--list" in argv:
        for layout in TERRAINS:
            print(layout["name"])
        return 0
    if "--layout" in argv:
        layouts = [jsonfile.read(argv[argv.index("--layout") + 1])]
        folder = os.getcwd() if "--here" in argv else HERE
    else:
        layouts, folder = TERRAINS, HERE
        make_sea_picture(folder)
    fields = {layout["name"]: make(layout, folder) for layout in layouts}
    index = os.path.join(folder, "terrains.json")
    known = {}
    if os.path.exists(index):
        known = jsonfile.read(index)
    known.update(fields)
    jsonfile.write(index, dict(sorted(known.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
