#!/usr/bin/env python3
"""Writes the track of the redesigned career levels into assets/scenes/level-NN.json from the compact
course descriptions below. A course is laid like a turtle draws: straights, climbs and descents,
turns (banked or flat), kickers with a ring in the air at the top of the jump's arc, gaps to jump,
narrow bridges. Each piece becomes part of a `Road` (a smooth spline with kerbs, a continuous mesh
and its collider), a kicker, or a ring point; the same course gives the level's `DrivingLine` (the
way the drivers of `levels check` follow, with the speed each kicker was built for).

Only the level's track ("Track"), its ring points, its driving line and its hazards are written;
the camera, canvas, stunt manager, mission settings and theme stay as the scene file has them
(the mission values given below replace those of the mission manager). Levels not described here
are left untouched. Standard library only, deterministic. Usage: assets/scenes/make-levels.py [N...]
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import glb, jsonfile  # noqa: E402
from level_ground import Ground  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
G = 9.81
ROAD_Y = 0.02      # a road on the ground stands this much above it
RING_LIFT = 0.3    # ring points sit this much above the road, as the ring prefab expects
KICKER_COLOUR = [0.95, 0.45, 0.1, 1]


def r3(v):
    return [round(float(c), 3) for c in v]


def deck_look(colour, width, length):
    """A ramp's deck: planks tinted by its colour, one repeat of the picture every 2 m."""
    return {"mesh": "box", "color": [round(0.55 + 0.45 * c, 3) for c in colour[:3]] + [1],
            "texture": {"resource": "wood"}, "tiling": r3([width / 2, length / 2]), "smoothness": 0.15}


def supports(name, base, heading, right, width, run, rise, th):
    """Steel posts under a ramp rising `rise` over `run` from `base` along `heading`, a pair at its
    middle and a pair under its high end, with a beam across each pair."""
    fx, fz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    out = []
    for k, f in enumerate((0.5, 0.92)):
        h = rise * f - 0.6 / math.cos(th)  # to the deck's underside
        if h < 0.3:
            continue
        at = [base[0] + fx * run * f, base[1], base[2] + fz * run * f]
        for side in (-1, 1):
            off = side * (width / 2 - 0.35)
            out.append({"name": f"{name} Post {2 * k + (side > 0) + 1}",
                        "transform": {"position": r3([at[0] + right[0] * off, at[1] + h / 2, at[2] + right[1] * off]),
                                      "rotation": r3([0, heading, 0]), "scale": r3([0.25, h, 0.25])},
                        "components": [{"type": "MeshRenderer", "fields": {
                            "mesh": "box", "color": [0.42, 0.44, 0.48, 1], "texture": {"resource": "metal"},
                            "smoothness": 0.4}}]})
        out.append({"name": f"{name} Beam {k + 1}",
                    "transform": {"position": r3([at[0], at[1] + h * 0.55, at[2]]), "rotation": r3([0, heading, 0]),
                                  "scale": r3([width - 0.7, 0.18, 0.18])},
                    "components": [{"type": "MeshRenderer", "fields": {
                        "mesh": "box", "color": [0.42, 0.44, 0.48, 1], "texture": {"resource": "metal"},
                        "smoothness": 0.4}}]})
    return out


class Course:
    """A turtle on the ground plane: position (x, z), height y of the road, heading in compass
    degrees (0 along +z, 90 along +x)."""

    def __init__(self, x, z, heading, width=12, surface="Asphalt", y=0):
        self.x, self.z, self.y, self.heading = float(x), float(z), ROAD_Y + y, float(heading)
        self.width, self.surface = width, surface
        self.roads = []          # finished roads: dicts of Road fields
        self.points, self.banks = [], []
        self.line, self.speeds = [], []
        self.rings = []
        self.track = []          # further track objects (kickers, pillars, cones)
        self.hazards = []
        self.barriers = 0
        self.kickers = 0
        self.extent = []         # further corners the fence must enclose
        self.pads = []           # paved areas on the ground: (x0, z0, x1, z1)
        fx, fz = self.fwd()
        self.points.append([self.x - fx * 15, self.y, self.z - fz * 15])  # room behind the start
        self.banks.append(0)
        self.point()

    # ---- where the turtle is ----
    def fwd(self):
        h = math.radians(self.heading)
        return math.sin(h), math.cos(h)

    def right(self):
        fx, fz = self.fwd()
        return fz, -fx

    def pos(self, y=None):
        return [self.x, self.y if y is None else y, self.z]

    def point(self, bank=0, speed=0, line=True):
        self.points.append(self.pos())
        self.banks.append(bank)
        if line:
            self.line.append(self.pos(self.y + RING_LIFT))
            self.speeds.append(speed)

    # ---- road pieces ----
    def straight(self, length, rise=0.0, speed=0, step=20, bank=0):
        n = max(1, math.ceil(length / step))
        fx, fz = self.fwd()
        for _ in range(n):
            self.x += fx * length / n
            self.z += fz * length / n
            self.y += rise / n
            self.point(bank=bank, speed=speed)
        return self

    def turn(self, angle, radius, rise=0.0, bank=0, speed=0):
        """A circular turn; positive angles turn right. `bank` in degrees leans the road into it."""
        n = max(2, math.ceil(abs(angle) / 12))
        step = angle / n
        lean = -math.copysign(bank, angle)  # positive banking raises the right edge
        need = (self.width / 2 + 0.9) * math.sin(math.radians(bank)) + 0.05
        if bank and self.y < need:
            raise ValueError(f"banked turn at {self.x:.0f}, {self.z:.0f}: the road must be {need:.2f} m up")
        for i in range(n):
            chord = 2 * radius * math.sin(math.radians(abs(step)) / 2)
            self.heading += step / 2
            fx, fz = self.fwd()
            self.x += fx * chord
            self.z += fz * chord
            self.heading += step / 2
            self.y += rise / n
            self.point(bank=lean if i < n - 1 else lean * 0.5, speed=speed)
        return self

    def end_road(self, barrier=0):
        if len(self.points) >= 2:
            top = max(p[1] for p in self.points)
            self.roads.append({"points": [r3(p) for p in self.points],
                               "banking": [round(b, 2) for b in self.banks],
                               "width": self.width, "thickness": round(top + 0.6, 2),
                               # Wide roads stand on embankments a car can climb back up; the narrow
                               # ones are bridges with sheer sides.
                               "sideSlope": 20 if self.width >= 10 else 90,
                               "barrierHeight": barrier, "surface": self.surface})
        self.points, self.banks = [], []

    def new_road(self, width=None, surface=None, barrier=0):
        """Ends the road here and starts the next one at the same spot (a change of width or surface)."""
        self.end_road(barrier=barrier)
        if width:
            self.width = width
        if surface:
            self.surface = surface
        self.points.append(self.pos())
        self.banks.append(0)
        return self

    # ---- rings ----
    def ring(self, lift=RING_LIFT):
        """A ring on the road here (the ring point is also a point of the driving line)."""
        at = self.pos(self.y + lift)
        self.rings.append(r3(at))
        self.line.append(at)
        self.speeds.append(self.speeds[-1] if self.speeds else 0)
        return self

    # ---- jumps ----
    def kicker(self, angle=15, length=8, speed=22, ring_at=None, low=18, high=26, width=None):
        """A kicker on the road ahead, driven at `speed`; with `ring_at` (metres past the lip) a ring
        in the air, as high as every take-off speed from `low` to `high` m/s still flies through it.
        The road goes on under the jump; the turtle ends at the lip's place on the road."""
        width = width or min(self.width - 2, 9)
        fx, fz = self.fwd()
        th = math.radians(angle)
        self.kickers += 1
        base = self.pos()
        run = length * math.cos(th)
        lip_h = length * math.sin(th)
        thick = 0.6
        # The deck: a slab whose top runs from the road up to the lip.
        top_mid = [base[0] + fx * run / 2, base[1] + lip_h / 2, base[2] + fz * run / 2]
        normal = [-fx * math.sin(th), math.cos(th), -fz * math.sin(th)]
        centre = [top_mid[i] - normal[i] * thick / 2 for i in range(3)]
        self.track.append({"name": f"Kicker {self.kickers}",
                           "transform": {"position": r3(centre), "rotation": r3([-angle, self.heading, 0]),
                                         "scale": r3([width, thick, length])},
                           "components": [{"type": "MeshRenderer", "fields": deck_look(KICKER_COLOUR, width, length)},
                               {"type": "BoxCollider", "fields": {"surface": "Wood"}}]})
        # Steel posts under the deck, for the look of a built ramp (no colliders: the deck hides them).
        self.track += supports(f"Kicker {self.kickers}", base, self.heading, self.right(), width, run, lip_h, th)
        self.line.append(self.pos(self.y + RING_LIFT))
        self.speeds.append(speed)
        self.x += fx * run
        self.z += fz * run
        self.point(speed=speed)
        if ring_at is not None:
            def height(v):  # of the car above the lip, ring_at metres on
                vx, vy = v * math.cos(th), v * math.sin(th)
                t = ring_at / vx
                return vy * t - G * t * t / 2
            lowest = min(height(v) for v in (low, (low + high) / 2, high))
            ring_y = self.y + lip_h + lowest - 0.4
            assert ring_y - 0.7 > self.y + 1.7, f"kicker {self.kickers}: its ring is reachable without a jump"
            self.x += fx * ring_at
            self.z += fz * ring_at
            at = self.pos(ring_y)
            self.rings.append(r3(at))
            self.line.append(at)
            self.speeds.append(speed)
            self.point(line=False)
        return self

    def slab(self, name, start, angle, length, width, colour=KICKER_COLOUR, thick=0.6, surface="Wood"):
        """A ramp deck from `start` (a point on the road) along the heading, rising at `angle`
        degrees (falling when negative)."""
        fx, fz = self.fwd()
        th = math.radians(angle)
        run, rise = length * math.cos(th), length * math.sin(th)
        top_mid = [start[0] + fx * run / 2, start[1] + rise / 2, start[2] + fz * run / 2]
        normal = [-fx * math.sin(th), math.cos(th), -fz * math.sin(th)]
        centre = [top_mid[i] - normal[i] * thick / 2 for i in range(3)]
        self.track.append({"name": name,
                           "transform": {"position": r3(centre), "rotation": r3([-angle, self.heading, 0]),
                                         "scale": r3([width, thick, length])},
                           "components": [{"type": "MeshRenderer", "fields": deck_look(colour, width, length)},
                               {"type": "BoxCollider", "fields": {"surface": surface}}]})
        if rise > 0.8:
            self.track += supports(name, start, self.heading, self.right(), width, run, rise, th)
        elif rise < -0.8:
            far = [start[0] + fx * run, start[1] + rise, start[2] + fz * run]
            self.track += supports(name, far, self.heading + 180, [-c for c in self.right()], width, run, -rise, -th)
        return run, rise

    def table(self, height=2.0, angle=14, top=14, speed=20, ring=False):
        """A table-top across the road: up, a flat top `top` metres long, down again. It rides
        either way; fast enough, a car flies from the top's start to the down ramp."""
        width = min(self.width - 2, 9)
        self.kickers += 1
        n = self.kickers
        length = height / math.sin(math.radians(angle))
        fx, fz = self.fwd()
        self.line.append(self.pos(self.y + RING_LIFT))
        self.speeds.append(speed)
        run, _ = self.slab(f"Table {n} Up", self.pos(), angle, length, width)
        top_at = [self.x + fx * run, self.y + height, self.z + fz * run]
        self.track.append({"name": f"Table {n} Top",
                           "transform": {"position": r3([top_at[0] + fx * top / 2, self.y + height / 2,
                                                         top_at[2] + fz * top / 2]),
                                         "rotation": r3([0, self.heading, 0]), "scale": r3([width, height, top])},
                           "components": [{"type": "MeshRenderer", "fields": dict(
                               deck_look([0.62, 0.5, 0.36, 1], width, top), texture={"resource": "metal"})},
                               {"type": "BoxCollider", "fields": {"surface": "Wood"}}]})
        down_at = [top_at[0] + fx * top, top_at[1], top_at[2] + fz * top]
        self.slab(f"Table {n} Down", down_at, -angle, length, width)
        total = 2 * run + top
        if ring:  # a ring over the middle of the top, reached by riding over it
            self.x += fx * (run + top / 2)
            self.z += fz * (run + top / 2)
            self.ring(lift=height + RING_LIFT)
            self.x += fx * (run + top / 2)
            self.z += fz * (run + top / 2)
        else:
            self.x += fx * total
            self.z += fz * total
        self.point(speed=speed)
        return self

    def trap(self):
        """A speed-trap ring here, with a speed camera beside the road on the left."""
        self.ring()
        rx, rz = self.right()
        side = self.width / 2 + 2.5
        self.track.append({"prefab": "Speed Camera", "name": f"Speed Camera {len(self.rings) - 1}",
                           "transform": {"position": r3([self.x - rx * side, self.y, self.z - rz * side]),
                                         "rotation": r3([0, self.heading, 0])}})
        return self

    def gap(self, length, angle=15, kick=7, speed=22, land_drop=0.5):
        """The raised road ends in a kicker and goes on `length` metres further on, a little lower,
        with nothing but the ground in between."""
        self.kicker(angle=angle, length=kick, speed=speed)
        self.end_road()
        fx, fz = self.fwd()
        self.x += fx * length
        self.z += fz * length
        self.y = max(ROAD_Y, self.y - land_drop)
        self.points.append(self.pos())
        self.banks.append(0)
        self.line.append(self.pos(self.y + RING_LIFT))
        self.speeds.append(speed)
        return self

    def pad(self, name, x0, z0, x1, z1, surface="Concrete", colour=(0.55, 0.55, 0.53, 1), y=0.01):
        """A paved area on the ground (a car park, a plaza), its top `y` above the ground."""
        self.extent += [(x0, z0), (x1, z1)]
        self.pads.append((x0, z0, x1, z1))
        self.track.append({"name": name,
                           "transform": {"position": r3([(x0 + x1) / 2, y - 0.25, (z0 + z1) / 2]),
                                         "scale": r3([abs(x1 - x0), 0.5, abs(z1 - z0)])},
                           "components": [{"type": "MeshRenderer", "fields": {
                               "mesh": "box", "color": list(colour), "texture": {"resource": "concrete"},
                               "tiling": r3([abs(x1 - x0) / 8, abs(z1 - z0) / 8]), "smoothness": 0.05}},
                               {"type": "BoxCollider", "fields": {"surface": surface}}]})
        return self

    # ---- hazards ----
    def hazard(self, prefab, name, ahead=0, side=0, lift=0, turn=0, components=None):
        """A hazard prefab `ahead` metres along a flat stretch of road from here, `side` metres to the
        right of the middle and `lift` above the road, facing the way the car drives (`turn` degrees
        more)."""
        at = self.ahead(ahead, side, lift)
        entry = {"prefab": prefab, "name": name,
                 "transform": {"position": r3(at), "rotation": r3([0, self.heading + turn, 0])}}
        if components:
            entry["components"] = components
        self.hazards.append(entry)
        return self

    def ahead(self, ahead, side=0, lift=0):
        fx, fz = self.fwd()
        rx, rz = self.right()
        return [self.x + fx * ahead + rx * side, self.y + lift, self.z + fz * ahead + rz * side]

    def boost_pad(self, name, ahead):
        """A push box turned round: it shoves the car on along the road."""
        return self.hazard("Push Box", name, ahead=ahead, turn=180)

    def hanging_ball(self, name, ahead, rise_there):
        """A vanishing ball over a climb, `ahead` metres on, where the road has risen `rise_there`: it
        hangs just above a car's reach and vanishes as the car comes up under it."""
        return self.hazard("Vanishing Ball", name, ahead=ahead, lift=rise_there + 3.3)

    def crate_drop(self, name, ahead, length=14, every=4):
        """A crate spawner 14 m over the road dropping a crate every `every` seconds somewhere on the
        `length` metres of road round the point `ahead` metres on."""
        lo = self.ahead(ahead - length / 2, -4, 14)
        hi = self.ahead(ahead + length / 2, 4, 16)
        box = [r3([min(a, b) for a, b in zip(lo, hi)]), r3([max(a, b) for a, b in zip(lo, hi)])]
        spawner = {"type": "CreateRandomObj", "fields": {"pos_": box, "Obj_": f"Hazards/{name}/Crate",
                                                          "delay_": every}}
        return self.hazard("Crate Spawner", name, ahead=ahead, lift=14, components=[spawner])


# ---- scene objects ----

# The pictures of each kind of road: its surface, the strip along its edges (kerbs in the bends
# when it has kerbs, the verge elsewhere). A wooden pier is planks whatever the theme.
ROAD_LOOKS = {"asphalt": ("road-markings", "verge-asphalt", True), "dirt": ("road-dirt", "verge-dirt", False),
              "concrete": ("road-concrete", "verge-concrete", True), "snow": ("road-snow", "verge-snow", True),
              "wood": ("wood", "wood", False)}
KERB_BEND_RADIUS = 120  # metres: every turn of the levels is tighter, every straight looser


def road_object(name, fields, look):
    picture, verge, kerbs = ROAD_LOOKS["wood" if fields["surface"] == "Wood" else look]
    look_fields = {"kerbTexture": {"resource": "kerb" if kerbs else verge}, "edgeTexture": {"resource": verge},
                   "kerbBendRadius": KERB_BEND_RADIUS if kerbs else 0}
    return {"name": name,
            "components": [{"type": "Road", "fields": dict(fields, **look_fields)},
                           {"type": "MeshRenderer", "fields": {"texture": {"resource": picture},
                                                               "smoothness": 0.05}}]}


WALL_CENTRE, WALL_SPAN = [0, 0], [340, 340]


def walls(course, template, margin=45):
    """A fence round the course, `margin` metres clear of every road."""
    xs = [p[0] for r in course.roads for p in r["points"]] + [x for x, _ in course.extent]
    zs = [p[2] for r in course.roads for p in r["points"]] + [z for _, z in course.extent]
    lo = [min(xs) - margin, min(zs) - margin]
    hi = [max(xs) + margin, max(zs) + margin]
    WALL_CENTRE[:] = [(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2]
    WALL_SPAN[:] = [hi[0] - lo[0], hi[1] - lo[1]]
    cx, cz = WALL_CENTRE
    sx, sz = WALL_SPAN
    out = []
    for i, (at, scale) in enumerate([([cx, 1.5, hi[1]], [sx, 3, 2]), ([cx, 1.5, lo[1]], [sx, 3, 2]),
                                     ([hi[0], 1.5, cz], [2, 3, sz]), ([lo[0], 1.5, cz], [2, 3, sz])]):
        w = json.loads(json.dumps(template))
        w["name"] = f"Wall {i}"
        w["transform"] = {"position": r3(at), "scale": r3(scale)}
        out.append(w)
    return out


def backdrop(seed, count=28):
    """Blocks on the skyline just outside the fence, so every side of the course has a horizon."""
    rnd = random.Random(seed * 7919)
    cx, cz = WALL_CENTRE
    hx, hz = WALL_SPAN[0] / 2, WALL_SPAN[1] / 2
    out = []
    for i in range(count):
        a = rnd.uniform(0, 2 * math.pi)
        out_by = rnd.uniform(25, 90)
        x = cx + math.sin(a) * (hx + out_by) * 1.0
        z = cz + math.cos(a) * (hz + out_by) * 1.0
        # Pushed out to the fence's rectangle, not its ellipse.
        scale = max(abs(x - cx) / (hx + out_by), abs(z - cz) / (hz + out_by))
        x, z = cx + (x - cx) / scale, cz + (z - cz) / scale
        h, w = rnd.uniform(8, 34), rnd.uniform(7, 16)
        out.append({"name": f"Backdrop {i}",
                    "transform": {"position": r3([x, h / 2, z]), "rotation": r3([0, rnd.uniform(0, 90), 0]),
                                  "scale": r3([w, h, w])},
                    "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "smoothness": 0.15}}]})
    return out


def scenery(seed, count, colour, radius=(185, 245), height=(6, 30)):
    rnd = random.Random(seed)
    out = []
    for i in range(count):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(*radius)
        h = rnd.uniform(*height)
        w = rnd.uniform(6, 16)
        out.append({"name": f"Scenery {i}",
                    "transform": {"position": r3([math.sin(a) * d, h / 2, math.cos(a) * d]),
                                  "rotation": r3([0, rnd.uniform(0, 90), 0]), "scale": r3([w, h, w])},
                    "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "color": colour,
                                                                       "smoothness": 0.1}}]})
    return out


def clear_of_roads(course, objects, room=12):
    """The scenery outside the fence and clear of every road (room metres beyond its own half
    width): it has no colliders, so none may stand where a car can drive."""
    samples = road_samples(course)
    out = []
    for o in objects:
        x, _, z = o["transform"]["position"]
        half = footprint(o)
        outside = abs(x - WALL_CENTRE[0]) > WALL_SPAN[0] / 2 + half + 3 or \
            abs(z - WALL_CENTRE[1]) > WALL_SPAN[1] / 2 + half + 3  # nothing to drive through inside
        if outside and all(math.hypot(x - sx, z - sz) > half + room + w / 2 for sx, sz, _, w in samples):
            out.append(o)
    return out


def road_samples(course):
    """Points every few metres along the course's roads: (x, z, distance along the course, width)."""
    samples = []
    along = 0.0
    for r in course.roads:
        pts = r["points"]
        for a, b in zip(pts, pts[1:]):
            d = math.hypot(b[0] - a[0], b[2] - a[2])
            for k in range(max(1, int(d / 4))):
                t = k / max(1, int(d / 4))
                samples.append((a[0] + (b[0] - a[0]) * t, a[2] + (b[2] - a[2]) * t, along + d * t, r["width"]))
            along += d
    return samples


def check_crossings(n, course):
    """Two parts of the course must not run into each other (a raised road would stand in the way
    of the other as a wall)."""
    samples = road_samples(course)
    for i, (x1, z1, s1, w1) in enumerate(samples):
        for x2, z2, s2, w2 in samples[i + 1:]:
            if s2 - s1 > 60 and math.hypot(x2 - x1, z2 - z1) < (w1 + w2) / 2 + 4:
                raise ValueError(f"level {n}: the course runs into itself at {x1:.0f}, {z1:.0f}")


def shape_ground(n, course):
    """The level's height field round its roads and paved areas (see level_ground.py)."""
    land = Ground(WALL_CENTRE, WALL_SPAN, seed=n * 31)
    for road in course.roads:
        land.add_road(road)
    for pad in course.pads:
        land.add_pad(*pad)
    land.build().check_roads(n, course.roads)
    return land


def ground_object(n, land, surface, theme, picture):
    """The terrain object: the level's ground (its first layer's surface gives the grip off the
    road), dirt on the banks, rock on the steep faces. The first layer shows `picture`, the theme's
    (with its tint and size) where the theme's ground picture is the same."""
    name = surface.lower()
    look = {"texture": {"resource": picture}, "tileSize": 7}
    if theme:
        fields = jsonfile.read(os.path.join(HERE, "..", "resources", theme + ".json"))["objects"][0]["components"][0]["fields"]
        if fields.get("groundTexture", {}).get("resource") == picture:
            look = {"texture": fields["groundTexture"], "tileSize": fields.get("groundTileSize", 7)}
            if "groundTint" in fields:
                look["tint"] = fields["groundTint"]
    fields = dict(land.write(f"level-{n:02d}"))
    fields.update({"layers": [dict({"name": name}, **look),
                              {"name": "dirt", "texture": {"resource": "dirt"}, "tileSize": 6,
                               "minSlope": 14, "slopeBlend": 5},
                              {"name": "rock", "texture": {"resource": "rock"}, "tileSize": 9,
                               "minSlope": 32, "slopeBlend": 6}],
                   "noise": 1.5, "noiseScale": 9})
    return {"name": "Ground", "transform": {"position": r3([land.cx, 0, land.cz])},
            "components": [{"type": "Terrain", "fields": fields}]}


def box_ground(obj, surface):
    """Flat ground: a box under the whole level (the harbour's docks, whose shore is the theme's)."""
    obj["components"] = [c for c in obj["components"] if c["type"] in ("MeshRenderer", "BoxCollider")]
    if not obj["components"]:  # the scene had a terrain here
        obj["components"] = [{"type": "MeshRenderer", "fields": {"mesh": "box", "color": [0.25, 0.27, 0.32, 1],
                                                                 "smoothness": 0.02, "castShadows": True}},
                             {"type": "BoxCollider", "fields": {}}]
    for c in obj["components"]:
        if c["type"] == "BoxCollider":
            c["fields"] = {"surface": surface}
    obj["transform"] = {"position": r3([WALL_CENTRE[0], -0.5, WALL_CENTRE[1]]),
                        "scale": r3([WALL_SPAN[0] + 240, 1, WALL_SPAN[1] + 240])}
    return obj


def stand_on(land, block):
    """A piece of the skyline stood on the ground under it, sunk into the slope (a model stands on
    its origin, a box on its middle). Pieces kept from the scene file were stood before: their
    height comes from their size, not their old place."""
    t = block["transform"]
    x, _, z = t["position"]
    if "model" in block["components"][0]["fields"]:
        t["position"] = r3([x, land.lowest_under(x, z, footprint(block) * 0.7) - 0.3, z])
        return block
    sx, sy, sz = t["scale"]
    t["position"] = r3([x, sy / 2 + land.lowest_under(x, z, max(sx, sz) / 2) - 0.3, z])
    return block


# The skyline's pieces a level's group of themes shows beyond the fence, in place of plain
# blocks: the low one for blocks up to SKYLINE_TALL high, the tall one above.
SKYLINES = {1: ("tree-clump", "tree-clump"), 2: ("tree-clump", "tree-clump"), 3: ("tree-clump", "tree-clump"),
            4: ("mesa", "butte"), 5: ("mesa", "butte"), 6: ("mesa", "butte"),
            7: ("skyline-block", "skyline-tower"), 8: ("skyline-block", "skyline-tower"),
            9: ("skyline-block", "skyline-tower"), 10: ("skyline-block", "skyline-tower"),
            11: ("skyline-block", "skyline-tower"), 12: ("skyline-block", "skyline-tower"),
            13: ("crag", "crag"), 14: ("crag", "crag"), 15: ("crag", "crag"), 16: ("mesa", "skyline-tower")}
SKYLINE_TALL = 20


def footprint(o):
    """The radius of the ground a skyline piece covers: a model's by its scale, a box's by its size."""
    fields, scale = o["components"][0]["fields"], o["transform"]["scale"]
    if "model" in fields:
        return model_extent(fields["model"]["resource"][:-4])[1] * scale[0]
    return max(scale[0], scale[2]) * 0.75


def skyline_piece(n, block):
    """A plain block of the skyline as the model its level's themes show, about as high, turned as
    it was (a model already is kept)."""
    fields = block["components"][0]["fields"]
    if "model" in fields:
        return block
    height = block["transform"]["scale"][1]
    model = SKYLINES[n][height > SKYLINE_TALL]
    scale = max(0.6, min(1.8, height / model_extent(model)[0]))
    return {"name": block["name"], "transform": {"position": block["transform"]["position"],
                                                 "rotation": block["transform"].get("rotation", [0, 0, 0]),
                                                 "scale": [round(scale, 2)] * 3},
            "components": [{"type": "MeshRenderer", "fields": {"model": {"resource": model + ".glb"}}}]}


def write_level(n, course, mission, ground="Grass", scenery_objects=None, keep_hazards=False, terrain=True):
    path = os.path.join(HERE, f"level-{n:02d}.json")
    doc = jsonfile.read(path)
    objs = doc["objects"]
    track = next(o for o in objs if o.get("name") == "Track")
    old = {c["name"]: c for c in track["children"]}
    course.end_road()
    check_crossings(n, course)
    theme, road_look, ground_picture = THEMES[n]
    terrain = terrain and theme != "Theme Harbour"  # the docks are flat, the shore is the theme's
    children = walls(course, old["Wall 0"])
    land = shape_ground(n, course) if terrain else None
    children.insert(0, ground_object(n, land, ground, theme, ground_picture) if land else
                    box_ground(old["Ground"], ground))
    towers = [c for c in track["children"] if c["name"].startswith("Tower ")]
    blocks = scenery_objects if scenery_objects is not None else towers
    blocks = clear_of_roads(course, [skyline_piece(n, b) for b in blocks + backdrop(n)])
    marks = landmarks(n, course, land)
    blocks = [b for b in blocks if all(math.hypot(b["transform"]["position"][0] - m["transform"]["position"][0],
                                                  b["transform"]["position"][2] - m["transform"]["position"][2])
                                       > LANDMARK_ROOM + landmark_footprint(m) for m in marks)]
    for b in blocks if not land else []:  # the docks' flat ground: its top at 0
        b["transform"]["position"][1] = 0.0
    children += [stand_on(land, b) for b in blocks] if land else blocks
    children += marks
    for i, fields in enumerate(course.roads):
        children.append(road_object(f"Road {i + 1}", fields, road_look))
    children += course.track
    track["children"] = children

    manager = next(o for o in objs if o.get("name") == "Level Manager")
    fields = next(c for c in manager["components"] if c["type"] == "LevelManager")["fields"]
    rings = course.rings
    if mission.get("mirrorpoints"):
        rings = list(reversed(rings))  # the level drives them backwards
    fields["ringPosition"] = rings
    for k in ("timeMode", "leveltime", "speedTrapMode_", "speedtrap_Target", "destructionMode_",
              "destructionAmout", "mirrorpoints"):
        fields.pop(k, None)
    fields.update(mission)

    objs[:] = [o for o in objs if o.get("name") != "Driving Line"]
    at = next(i for i, o in enumerate(objs) if o.get("name") == "Level Manager") + 1
    objs.insert(at, {"name": "Driving Line", "components": [{"type": "DrivingLine", "fields": {
        "points": [r3(p) for p in course.line], "speeds": [float(s) for s in course.speeds]}}]})
    next(o for o in objs if o.get("name") == "Theme")["prefab"] = theme
    if not keep_hazards:
        objs[:] = [o for o in objs if o.get("name") != "Hazards"]
        if course.hazards:
            objs.append({"name": "Hazards", "children": course.hazards})
    print(jsonfile.write(path, doc))


# ---- themes and landmarks ----

# The career's groups: each level's theme prefab, its roads' look and its ground's picture (the
# ground's grip is the level's own surface, given to write_level).
THEMES = {1: ("Theme Meadow", "asphalt", "grass"), 2: ("Theme Meadow", "asphalt", "grass"),
          3: ("Theme Meadow", "asphalt", "grass"),
          4: ("Theme Desert", "dirt", "sand"), 5: ("Theme Desert", "dirt", "sand"), 6: ("Theme Dusk", "dirt", "sand"),
          7: ("Theme Harbour", "concrete", "concrete"), 8: ("Theme Harbour", "concrete", "concrete"),
          9: ("Theme Harbour", "concrete", "concrete"),
          10: ("Theme City", "asphalt", "grass"), 11: ("Theme Dusk", "asphalt", "grass"),
          12: ("Theme City", "asphalt", "grass"),
          13: ("Theme Snow", "snow", "snow"), 14: ("Theme Snow", "snow", "snow"), 15: ("Theme Snow", "snow", "snow"),
          16: ("Theme Dusk", "asphalt", "sand")}

# The landmark a player remembers each level by (models of assets/models); the finale has one of
# each group on its skyline.
LANDMARKS = {1: ["landmark-windmill"], 2: ["landmark-stone-bridge"], 3: ["landmark-barn"],
             4: ["landmark-canyon-arch"], 5: ["landmark-water-tower"], 6: ["landmark-dam"],
             7: ["landmark-lighthouse"], 8: ["landmark-cranes"], 9: ["landmark-ferry"],
             10: ["landmark-gas-holder"], 11: ["landmark-office-tower"], 12: ["landmark-chimney"],
             13: ["landmark-ski-lift"], 14: ["landmark-observatory"], 15: ["landmark-reservoir-wall"],
             16: ["landmark-windmill", "landmark-lighthouse", "landmark-chimney", "landmark-observatory"]}
LANDMARK_OUT = 40   # metres beyond the fence at least: out of every car's reach, in view over it
LANDMARK_ROOM = 15  # backdrop blocks keep this far beyond a landmark's footprint
LANDMARK_OFFSET = 11  # degrees to the side of the straight, seen from its middle: clear of the car and the HUD
LANDMARK_SIZE = 0.2  # the height a landmark shows at, over its distance from that middle (about 11 degrees)
LANDMARK_MAX_SCALE = 2.5


def model_parts(model):
    """(POSITION accessor, node translation) of every primitive of one of assets/models' files."""
    doc, _ = glb.read(os.path.join(HERE, "..", "models", model + ".glb"))
    for node in doc["nodes"]:
        for prim in doc["meshes"][node["mesh"]]["primitives"] if "mesh" in node else []:
            yield doc["accessors"][prim["attributes"]["POSITION"]], node.get("translation", [0, 0, 0])


def model_extent(model):
    """A model's height, the radius of its footprint round its origin and how far it reaches out
    in front (+z, which a landmark turns to the course), in metres."""
    height, radius, front = 0.0, 0.0, 0.0
    for a, t in model_parts(model):
        height = max(height, a["max"][1] + t[1])
        radius = max(radius, *(abs(a[k][i] + t[i]) for k in ("min", "max") for i in (0, 2)))
        front = max(front, a["max"][2] + t[2])
    return height, radius, front


def reaches_in(model, x, z, yaw, scale, margin):
    """Whether a model at x, z turned by yaw (radians, +z towards +x) has a corner of its ground
    extent within `margin` metres of the fence or inside it."""
    xs, zs = [], []
    for a, t in model_parts(model):
        xs += [-(a["min"][0] + t[0]), -(a["max"][0] + t[0])]  # glTF's x is the engine's -x
        zs += [a["min"][2] + t[2], a["max"][2] + t[2]]
    hx, hz = WALL_SPAN[0] / 2 + margin, WALL_SPAN[1] / 2 + margin
    for px in (min(xs), max(xs)):
        for pz in (min(zs), max(zs)):
            wx = x + scale * (px * math.cos(yaw) + pz * math.sin(yaw))
            wz = z + scale * (-px * math.sin(yaw) + pz * math.cos(yaw))
            if abs(wx - WALL_CENTRE[0]) < hx and abs(wz - WALL_CENTRE[1]) < hz:
                return True
    return False


def landmark_footprint(mark):
    """The radius round a placed landmark that it covers on the ground."""
    return model_extent(mark["components"][0]["fields"]["model"]["resource"][:-4])[1] * mark["transform"]["scale"][0]


def straights(course):
    """The course's straight runs, longest first: (start x, z, end x, z, length)."""
    runs = []
    for r in course.roads:
        pts = r["points"]
        start = 0
        for i in range(1, len(pts)):
            a, b = pts[i - 1], pts[i]
            h = math.atan2(b[0] - a[0], b[2] - a[2])
            nxt = pts[i + 1] if i + 1 < len(pts) else None
            turn = nxt is None or abs(math.atan2(nxt[0] - b[0], nxt[2] - b[2]) - h) > 0.02
            if turn:
                s0 = pts[start]
                runs.append((s0[0], s0[2], b[0], b[2], math.hypot(b[0] - s0[0], b[2] - s0[2])))
                start = i
    return sorted(runs, key=lambda r: -r[4])


def ahead_of(run, out, offset):
    """Where a straight run, carried on past its end, meets the rectangle `out` metres beyond the
    fence, moved to its right so that it shows `offset` degrees off the road from the run's middle;
    and its distance from that middle."""
    cx, cz = WALL_CENTRE
    hx, hz = WALL_SPAN[0] / 2 + out, WALL_SPAN[1] / 2 + out
    x0, z0, x1, z1, length = run
    dx, dz = (x1 - x0) / length, (z1 - z0) / length
    t = min((hx - (x1 - cx)) / dx if dx > 1e-6 else (-hx - (x1 - cx)) / dx if dx < -1e-6 else 1e9,
            (hz - (z1 - cz)) / dz if dz > 1e-6 else (-hz - (z1 - cz)) / dz if dz < -1e-6 else 1e9)
    far = t + length / 2
    side = far * math.tan(math.radians(offset))
    x, z = x1 + dx * t + dz * side, z1 + dz * t - dx * side
    x, z = max(cx - hx, min(cx + hx, x)), max(cz - hz, min(cz + hz, z))
    return x, z, math.hypot(x - (x0 + x1) / 2, z - (z0 + z1) / 2)


def landmarks(n, course, land):
    """The level's landmarks beyond the fence, each ahead of one of the long straights (those that
    end nearest the fence first) and a little to its right, so the car drives towards it and the
    chase camera frames it on the horizon beside the road; scaled up with its distance so that it
    reads from there. A large one stands further out, so that its front stays 20 m beyond the
    fence at least."""
    cx, cz = WALL_CENTRE
    out, used = [], []
    runs = straights(course)
    runs = [r for r in runs if r[4] >= runs[0][4] / 2]  # the long ones, the nearest to the fence first
    runs.sort(key=lambda r: ahead_of(r, LANDMARK_OUT, LANDMARK_OFFSET)[2])
    for k, model in enumerate(LANDMARKS[n]):
        height, _, front = model_extent(model)
        scale, room = 1.0, LANDMARK_OUT
        for _ in range(3):  # the room beyond the fence grows with the scale, the distance with the room
            x, z, far = ahead_of(runs[k % len(runs)], room, LANDMARK_OFFSET)
            scale = max(1.0, min(LANDMARK_MAX_SCALE, LANDMARK_SIZE * far / height))
            room = max(LANDMARK_OUT, 20 + front * scale)
        while True:
            while any(math.hypot(x - ux, z - uz) < 120 for ux, uz in used):  # the finale's: apart
                x, z = cx + (x - cx) * 0.7 - (z - cz) * 0.7, cz + (z - cz) * 0.7 + (x - cx) * 0.7
                s = max(abs(x - cx) / (WALL_SPAN[0] / 2 + room), abs(z - cz) / (WALL_SPAN[1] / 2 + room))
                x, z = cx + (x - cx) / s, cz + (z - cz) / s
            if not reaches_in(model, x, z, math.atan2(cx - x, cz - z), scale, 20):
                break
            room += 10  # a wide one turned across a corner: out along its bearing from the middle
            s = max(abs(x - cx) / (WALL_SPAN[0] / 2 + room), abs(z - cz) / (WALL_SPAN[1] / 2 + room))
            x, z = cx + (x - cx) / s, cz + (z - cz) / s
        used.append((x, z))
        y = land.lowest_under(x, z, 12) - 0.3 if land else 0.0
        out.append({"name": "Landmark " + model[len("landmark-"):].replace("-", " ").title(),
                    "transform": {"position": r3([x, y, z]),
                                  "rotation": [0, round(math.degrees(math.atan2(cx - x, cz - z)), 1), 0],
                                  "scale": [round(scale, 2)] * 3},
                    "components": [{"type": "MeshRenderer", "fields": {"model": {"resource": model + ".glb"}}}]})
    return out


# ---- the levels ----

def level_01():
    """Meadow park: first rings, a gentle hill, one small kicker with a ring in the air."""
    c = Course(0, -100, 0)
    c.pad("Start Plaza", -70, -118, 30, 10)   # the paved car park the run starts from
    c.ring().straight(50).ring()
    c.boost_pad("Push Box 1", ahead=15).straight(60).turn(90, 55).straight(30)   # a first boost
    c.hanging_ball("Vanishing Ball 1", ahead=38, rise_there=3.6)
    c.straight(25, rise=2.5).straight(25, rise=2).ring()   # up the hill, under the ball
    c.straight(25, rise=-2).straight(25, rise=-2.5)
    c.turn(90, 50).straight(90).turn(90, 60)
    c.straight(60, speed=22)
    c.kicker(angle=15, length=8, speed=22, ring_at=9)
    c.straight(40).turn(-30, 80).straight(20).ring()
    c.straight(30).turn(-60, 50).straight(50).ring()                  # round the pond to the finish
    write_level(1, c, {})


def level_02():
    """A raised ring off a kicker, a wide hairpin, a climb to a banked turn."""
    c = Course(0, -120, 0, surface="Asphalt")
    c.ring().straight(60).ring()
    c.straight(40, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.straight(40).turn(180, 36, speed=15).straight(20).ring()       # the wide hairpin
    c.hazard("Spinner", "Spinner 1", ahead=22, side=5.5)              # a bar sweeping the right lane
    c.straight(40).straight(40, rise=4)                              # up onto the embankment
    c.turn(-90, 45, bank=14, speed=18).straight(20).ring()           # a banked left-hander
    c.straight(45, rise=-4.5).ring()
    c.hazard("Glass Wall", "Glass Wall 1", ahead=20).straight(40).turn(-60, 70)
    c.hazard("Spring Box", "Spring Box 1", ahead=12, side=4).straight(30).ring()  # in the right lane
    c.hazard("Floating Ball", "Floating Ball 1", ahead=22, lift=1.3)
    c.straight(40).turn(-30, 60).straight(60).ring()                  # out along the dunes
    write_level(2, c, {}, ground="Sand")


def level_03():
    """A loop of the park against the clock: a hill, a banked sweeper, a table-top."""
    c = Course(0, -120, 0)
    c.ring().straight(60).ring()
    c.straight(30).turn(90, 60).straight(30, rise=3).ring()
    c.turn(90, 45, bank=12, speed=19).straight(20)
    c.straight(40, rise=-3).ring()
    c.straight(30, speed=22).kicker(angle=12, length=7, speed=22).straight(40)
    c.turn(90, 55).straight(40).ring()
    c.turn(-45, 80).straight(30).turn(-45, 60).straight(50, rise=3)
    c.turn(90, 45, bank=12, speed=19).straight(50, rise=-3).turn(60, 70).straight(30).ring()
    write_level(3, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(3, 200)})


def level_07():
    """The harbour: a gap between two quays, a narrow wooden pier, a jump through a ring at the end."""
    c = Course(0, -130, 0)
    c.ring().straight(50).ring()
    c.boost_pad("Push Box 1", ahead=10).straight(30).straight(40, rise=3)   # up onto the quay
    c.straight(30, speed=22).gap(18, speed=22)                       # over the gap
    c.straight(20, rise=-2.5).straight(30).ring()                    # onto a landing slope
    c.turn(90, 50).straight(20, rise=3)
    c.new_road(width=6, surface="Wood").straight(60, speed=14)       # the narrow pier
    c.new_road(width=12, surface="Asphalt").straight(25, rise=-3).ring()
    c.turn(-90, 50).straight(50, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.hazard("Crate Stack", "Crate Stack 1", ahead=45)               # past the landing
    c.straight(60).turn(90, 50)
    c.crate_drop("Crate Spawner 1", ahead=24).hazard("Crate Stack", "Crate Stack 2", ahead=50)
    c.straight(70).ring()                                            # along the outer quay, under the crane
    write_level(7, c, {}, ground="Dirt", terrain=False)


def level_13():
    """Switchbacks up the hill, then a big jump down."""
    c = Course(0, -150, 0)
    c.ring().straight(40).ring()
    c.hanging_ball("Vanishing Ball 1", ahead=48, rise_there=4).straight(60, rise=5)
    c.turn(180, 30, bank=12, speed=13).straight(10).ring()            # first switchback
    c.straight(60, rise=4)
    c.turn(-180, 30, bank=12, speed=13).straight(10).ring()           # second switchback
    c.straight(40, speed=22).gap(22, angle=12, speed=22, land_drop=1.5)  # the jump down
    c.straight(20, rise=-4.5).straight(30, rise=-3).ring()          # onto a landing slope
    c.turn(60, 70).hazard("Floating Ball", "Floating Ball 1", ahead=20, side=1.5, lift=1.3)
    c.straight(40).ring()
    c.straight(30).turn(-60, 70).straight(30).ring()
    write_level(13, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(13, 200)})


def uphill_start(x, z, y):
    """A course that starts on the flat, winds through an S-bend to the foot of a hill and climbs it
    in two bends, to arrive at (x, z), `y` metres up and heading north, where the rest of the
    course goes on."""
    c = Course(x - 20, z - 420, 0)
    c.ring().straight(60).turn(-90, 55).straight(40).turn(90, 55).ring()
    c.straight(80, rise=y * 0.25).turn(90, 55, rise=y * 0.15).straight(60, rise=y * 0.25)
    c.turn(-90, 55, rise=y * 0.15).straight(60, rise=y * 0.2)
    return c


def level_04():
    """Snowfield: up the hill to the plateau, then a long downhill into three speed traps."""
    c = uphill_start(0, -210, 12)
    c.ring().straight(40, speed=45)
    c.straight(160, rise=-12, speed=45, step=20).trap()      # the bottom of the hill
    c.straight(70, speed=45).trap().straight(70, speed=45).trap()
    c.straight(60, speed=45).ring()
    write_level(4, c, {"timeMode": True, "leveltime": 60, "speedTrapMode_": True,
                       "speedtrap_Target": SPEED_TARGETS.get(4, 120)}, ground="Snow")


def level_09():
    """The quay straight: up onto the quay top, round a banked turn off it, down onto the straight,
    five traps."""
    c = uphill_start(-120, -150, 8)
    c.ring().straight(60)
    c.turn(90, 60, bank=12, speed=22).straight(20, speed=40)
    c.straight(140, rise=-8, speed=45).trap()
    for _ in range(4):
        c.straight(60, speed=45).trap()
    c.straight(50, speed=45).ring()
    write_level(9, c, {"timeMode": True, "leveltime": 60, "speedTrapMode_": True,
                       "speedtrap_Target": SPEED_TARGETS.get(9, 180)})


def level_14():
    """The valley straight after the summit: up to the top, down a banked bend, three traps below."""
    c = uphill_start(-60, -200, 14)
    c.ring().straight(40).straight(60, rise=-5, speed=30)
    c.turn(-60, 90, bank=10, speed=24).straight(100, rise=-9, speed=45).trap()
    c.straight(70, speed=45).trap().straight(70, speed=45).trap()
    c.straight(50, speed=45).ring()
    write_level(14, c, {"timeMode": True, "leveltime": 60, "speedTrapMode_": True,
                        "speedtrap_Target": SPEED_TARGETS.get(14, 120)}, ground="Sand")


def level_08():
    """Ramps across the docks against the clock: table-tops, a kicker ring, a gap, a banked turn."""
    c = Course(0, -150, 0)
    c.ring().hazard("Swinging Barrier", "Swinging Barrier 1", ahead=35).straight(50).ring()
    c.straight(30).table(ring=True)
    c.hazard("Floating Ball", "Floating Ball 1", ahead=12, side=-2, lift=1.3)   # it may open the gate
    c.hazard("Swinging Barrier", "Swinging Barrier 2", ahead=28).straight(40).turn(90, 50)
    c.hazard("Swinging Barrier", "Swinging Barrier 3", ahead=14).straight(30).table().straight(30).ring()
    c.straight(30, rise=3).turn(-90, 45, bank=12, speed=18).straight(20).ring()
    c.straight(30, speed=22).gap(18, speed=22).straight(20, rise=-2.5).straight(5).ring()  # onto a landing slope
    c.turn(-90, 50).straight(40, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.hazard("Swinging Barrier", "Swinging Barrier 4", ahead=34).straight(40).turn(90, 60)
    c.hazard("Swinging Barrier", "Swinging Barrier 5", ahead=15).straight(30).ring()
    write_level(8, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(8, 200)}, ground="Snow")


def level_06():
    """The canyon at dusk, a ring run of its own driven back to front: mesas, a table-top, a dip."""
    c = Course(100, 120, 180)
    c.ring().straight(50).ring()
    c.turn(-60, 70).straight(40).table().straight(30).ring()
    c.turn(90, 50).straight(20, rise=3).straight(30)
    c.turn(90, 45, bank=12, speed=18).straight(20).ring()
    c.straight(40, rise=-3).turn(-90, 60).straight(50).ring()
    c.straight(30).table(height=1.5, angle=12).straight(30).ring()
    c.straight(40).turn(-60, 50).straight(50).ring()                  # out of the canyon
    write_level(6, c, {"mirrorpoints": True}, ground="Sand",
                scenery_objects=scenery(6, 26, [0.62, 0.36, 0.24, 1], height=(10, 40)))


def level_11():
    """The rooftop run reversed, at dusk: raised roofs joined by jumps, a banked ramp down."""
    c = Course(-100, -140, 0)
    c.ring().straight(40).ring()
    c.straight(50, rise=6)                                           # up onto the roofs
    c.straight(30, speed=22).gap(16, speed=22, land_drop=0.5).straight(20, rise=-1).straight(10).ring()
    c.turn(90, 45, bank=12, speed=17).straight(20).ring()
    c.straight(30, speed=22).gap(16, speed=22, land_drop=0.5).straight(20, rise=-1).straight(10).ring()
    c.turn(-90, 45, bank=12, speed=17).straight(20).ring()
    c.straight(50, rise=-3).straight(30).ring()
    c.turn(90, 60).straight(30, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.straight(40).ring()
    c.straight(40).turn(90, 50).straight(30).ring()
    write_level(11, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(11, 200), "mirrorpoints": True},
                ground="Grass", scenery_objects=scenery(11, 30, [0.3, 0.32, 0.4, 1], height=(20, 60)))


def level_16():
    """The finale: every idea of the career in one run against the clock."""
    c = Course(-150, -170, 0)
    c.ring().boost_pad("Push Box 1", ahead=8).hazard("Hammer", "Hammer 1", ahead=36).straight(50).ring()
    c.straight(30, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.straight(30).turn(90, 50).straight(30, rise=3).ring()
    c.turn(90, 45, bank=12, speed=18).straight(30, speed=22).gap(18, speed=22)  # lined up for the gap
    c.straight(20, rise=-2.5).straight(15).ring()                    # onto a landing slope
    c.turn(-90, 50).straight(20, rise=3)
    c.new_road(width=6, surface="Wood").straight(50, speed=14)
    c.new_road(width=12, surface="Asphalt").straight(25, rise=-3).ring()
    c.turn(-90, 50).hazard("Fan", "Fan 1", ahead=16).straight(30).table(ring=True)
    c.hazard("Brick Wall", "Brick Wall 1", ahead=20).straight(30)
    c.turn(90, 55).straight(40, rise=5)
    c.turn(-180, 30, bank=12, speed=13).straight(10).ring()
    c.straight(40, speed=22).gap(22, angle=12, speed=22, land_drop=1.5)
    c.straight(20, rise=-3).straight(10, rise=-1).ring()            # onto a landing slope
    c.turn(60, 70).straight(40, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.straight(40).hazard("Sliding Wall", "Sliding Wall 1", ahead=22).straight(45)
    c.hazard("Swinging Barrier", "Swinging Barrier 1", ahead=22).straight(35).ring()
    write_level(16, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(16, 200)}, ground="Snow")


def level_12():
    """Hammer alley and sliding walls: hazards to time on the straights between banked turns."""
    c = Course(0, -150, 0)
    c.ring().straight(40).ring()
    c.hazard("Hammer", "Hammer 1", ahead=30).hazard("Hammer", "Hammer 2", ahead=60)
    c.hazard("Hammer", "Hammer 3", ahead=90).straight(120).ring()           # hammer alley
    c.turn(90, 50).straight(30).hazard("Sliding Wall", "Sliding Wall 1", ahead=25).straight(50).ring()
    c.straight(30, rise=3).turn(90, 45, bank=12, speed=17).straight(20)
    c.hazard("Fan", "Fan 1", ahead=30).straight(30, rise=-3).straight(30).ring()
    c.turn(-90, 50).hazard("Hammer", "Hammer 4", ahead=25).hazard("Hammer", "Hammer 5", ahead=55)
    c.straight(80).ring()
    c.turn(-90, 50).hazard("Sliding Wall", "Sliding Wall 2", ahead=30).straight(60).ring()
    c.hazard("Hammer", "Hammer 6", ahead=30).hazard("Fan", "Fan 2", ahead=70).straight(100).ring()
    c.turn(90, 55).straight(40, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.straight(40)
    write_level(12, c, {}, ground="Snow")


def level_05():
    """Rings spread over the dunes and a mesa, any eight of nine: two of them ask for a jump."""
    c = Course(0, -120, 0)
    c.ring().straight(50).ring()
    c.straight(10).straight(30, rise=2.5).straight(30, rise=-2.5).ring()          # over a dune
    c.turn(90, 45).straight(30, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)  # lined up
    c.straight(30).hazard("Crate Stack", "Crate Stack 1", ahead=10).straight(20).ring()
    c.turn(90, 45).straight(30, rise=4).turn(90, 45, bank=12, speed=17).ring()     # round the mesa top
    c.straight(30, rise=-4).hazard("Glass Wall", "Glass Wall 1", ahead=15).straight(30).ring()
    c.turn(-90, 45).straight(30).table(ring=True).straight(40).ring()
    c.straight(40).turn(90, 45).straight(60).ring()
    write_level(5, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(5, 200), "destructionMode_": True,
                       "destructionAmout": 8}, ground="Grass")


def level_10():
    """Rooftops and ramps, any nine of ten: up onto the roofs, across a gap, down through walls."""
    c = Course(-120, -150, 0)
    c.ring().hazard("Falling Box Field", "Falling Box Field 1", ahead=20).straight(40).ring()   # boxes to cross
    c.straight(40, rise=5).ring()                                          # up onto the roofs
    c.straight(30, speed=22).gap(16, speed=22, land_drop=0.5).straight(20, rise=-1).ring()  # onto a landing slope
    c.turn(90, 45, bank=12, speed=17).straight(20).ring()
    c.straight(50, rise=-3.5).hazard("Brick Wall", "Brick Wall 1", ahead=15).straight(30).ring()
    c.turn(90, 50).straight(30).table(ring=True).straight(30)
    c.hazard("Crate Stack", "Crate Stack 1", ahead=15).straight(30).ring()
    c.turn(-90, 50).straight(40, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9)
    c.straight(40).hazard("Brick Wall", "Brick Wall 2", ahead=20).straight(40).ring()
    c.straight(40).turn(-90, 50).straight(50).ring()
    write_level(10, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(10, 200), "destructionMode_": True,
                        "destructionAmout": 9}, ground="Sand")


def level_15():
    """A basin of rings behind brick walls, any twelve of thirteen, at dusk."""
    c = Course(0, -160, 0)
    c.ring().straight(40).ring()
    c.hazard("Brick Wall", "Brick Wall 1", ahead=20).straight(50).ring()
    c.turn(90, 50).straight(30).ring()
    c.straight(20, speed=22).kicker(angle=15, length=8, speed=22, ring_at=9).straight(30).ring()
    c.turn(90, 50).hazard("Brick Wall", "Brick Wall 2", ahead=20).straight(50).ring()
    c.straight(30, rise=3).turn(90, 45, bank=12, speed=17).straight(20).ring()
    c.straight(30, rise=-3).hazard("Brick Wall", "Brick Wall 3", ahead=15).straight(30).ring()
    c.turn(-90, 50).straight(30).table(ring=True).straight(30).ring()
    c.turn(-90, 50).hazard("Brick Wall", "Brick Wall 4", ahead=20).straight(50).ring()
    c.turn(90, 60).straight(40).ring()
    c.straight(40).turn(-90, 50).straight(30).ring()
    write_level(15, c, {"timeMode": True, "leveltime": LEVEL_TIMES.get(15, 200), "destructionMode_": True,
                        "destructionAmout": 12}, ground="Grass")


# Targets of the speed traps: about 85 % of the lower of the two drivers' scores.
SPEED_TARGETS = {4: 317, 9: 438, 14: 289}

# Time limits of the timed levels: about 1.3 times the autopilot's clean run (Level 15's 1.4: the
# thumb driver loses seconds to the brick walls' debris).
LEVEL_TIMES = {3: 60, 5: 54, 8: 53, 10: 55, 11: 56, 13: 60, 15: 62, 16: 90}

LEVELS = {1: level_01, 2: level_02, 3: level_03, 4: level_04, 6: level_06, 7: level_07, 8: level_08,
          9: level_09, 10: level_10, 11: level_11, 12: level_12, 13: level_13, 14: level_14, 15: level_15,
          16: level_16, 5: level_05}


def main(argv):
    wanted = [int(a) for a in argv] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]()


if __name__ == "__main__":
    main(sys.argv[1:])
