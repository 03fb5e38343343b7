#!/usr/bin/env python3
"""Dresses the six level themes ("Theme Meadow", "Desert", "City", "Snow", "Dusk", "Harbour") with props: the
glTF models of assets/models placed along the tracks of the levels that use the theme, clear of every
level's ring path (the route from ring to ring, as the car is placed at the first ring), its roads and
driving line, and its track objects, and as a backdrop in the band of ground outside the levels' boundary walls. Re-run it
after moving a level's rings. Each theme has its own mix (houses, broadleaf trees and grass tufts in the meadow, rock stacks in the
desert, towers and lamp posts in the city, pines in the snow, lit lamp posts at dusk, warehouses and quay barriers in the harbour). Every copy of
a model is drawn in one instanced draw per material. Rocks, buildings and barriers get a box collider
the size of the model; trees, fences, flags and lamps do not. The placement is seeded, so the output
is the same on every run. Standard library only. Usage: assets/resources/make-theme-props.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import glb, jsonfile  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.join(HERE, "..", "models")
SCENES = os.path.join(HERE, "..", "scenes")
INNER, OUTER = 196.0, 262.0  # the backdrop band, as distance along the larger axis from the centre
# Props along the track stand this far from the ring path (plus their own size): solid ones further
# out, where no car on its way to a ring can touch them.
NEAR, NEAR_SOLID, FAR = 14.0, 24.0, 70.0
SOLID = ("rock", "building", "barrier")
BUILDING_FOOTPRINT = 8  # metres out from a building's middle where its placement looks for the lowest ground
LANDMARK_ROOM = 10.0  # room left round a level's landmark, beyond its model


class Levels:
    """What the props must keep clear of in the levels that use a theme."""

    def __init__(self, theme):
        self.segments, self.boxes, self.wall = [], [], 1e9
        for name in sorted(os.listdir(SCENES)):
            if not (name.startswith("level-") and name.endswith(".json")):
                continue
            doc = jsonfile.read(os.path.join(SCENES, name))
            if theme not in json.dumps(doc):
                continue
            for o in doc["objects"]:
                self.walk(o)
                for c in o.get("components", []):
                    rings = c["fields"].get("ringPosition") if c["type"] == "LevelManager" else None
                    if rings:
                        points = [(r[0], r[2]) for r in rings]
                        self.segments += list(zip(points, points[1:])) + [(points[0], points[0])]

    def walk(self, o):
        t = o.get("transform", {})
        at, size = t.get("position", [0, 0, 0]), t.get("scale", [1, 1, 1])
        # Roads and the drivers' line curve between the rings: the props keep clear of them too.
        for c in o.get("components", []):
            if c["type"] in ("Road", "DrivingLine"):
                points = [(at[0] + p[0], at[2] + p[2]) for p in c.get("fields", {}).get("points", [])]
                self.segments += list(zip(points, points[1:]))
        model = next((c["fields"]["model"]["resource"][:-4] for c in o.get("components", [])
                      if c["type"] == "MeshRenderer" and "model" in c["fields"]), None)
        if o.get("name", "").startswith("Wall"):
            self.wall = min(self.wall, max(abs(at[0]), abs(at[2])) - 1)
        elif model and "position" in t:  # a landmark or a piece of the skyline: its model's size
            lo, hi = bounds(model)
            room = LANDMARK_ROOM if o.get("name", "").startswith("Landmark") else 0
            self.boxes.append((at[0], at[2], 0.5 * math.hypot(hi[0] - lo[0], hi[2] - lo[2]) * size[0] + room))
        elif o.get("name") != "Ground" and "position" in t:
            self.boxes.append((at[0], at[2], 0.5 * math.hypot(size[0], size[2])))
        for c in o.get("children", []):
            self.walk(c)

    def route_distance(self, x, z):
        best = 1e9
        for (ax, az), (bx, bz) in self.segments:
            dx, dz = bx - ax, bz - az
            t = 0 if dx == dz == 0 else max(0, min(1, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)))
            best = min(best, math.hypot(x - ax - t * dx, z - az - t * dz))
        return best

    def clear(self, x, z, radius, model):
        """Away from the track's objects, and from every route (a course may reach into the backdrop band)."""
        near = NEAR_SOLID if model.startswith(SOLID) else NEAR
        return self.route_distance(x, z) > near + radius and all(
            math.hypot(x - bx, z - bz) > radius + r + 4 for bx, bz, r in self.boxes)


def bounds(model):
    """Min and max corner of a model's positions (nodes placed by their translations)."""
    doc, _ = glb.read(os.path.join(MODELS, model + ".glb"))
    lo, hi = [1e9] * 3, [-1e9] * 3
    for node in doc["nodes"]:
        if "mesh" not in node:
            continue
        t = node.get("translation", [0, 0, 0])
        for prim in doc["meshes"][node["mesh"]]["primitives"]:
            a = doc["accessors"][prim["attributes"]["POSITION"]]
            for i in range(3):
                lo[i] = min(lo[i], a["min"][i] + t[i])
                hi[i] = max(hi[i], a["max"][i] + t[i])
    # glTF's +x is the engine's -x: the box turns over in x.
    return [-hi[0], lo[1], lo[2]], [-lo[0], hi[1], hi[2]]


def r3(v):
    return [round(c, 3) for c in v]


def prop(model, name, position, yaw, scale):
    o = {"name": name, "transform": {"position": r3(position), "rotation": [0, round(yaw, 1), 0],
                                     "scale": [round(scale, 3)] * 3},
         "components": [{"type": "MeshRenderer", "fields": {"model": {"resource": model + ".glb"}}}]}
    if model.startswith(SOLID):
        lo, hi = bounds(model)
        if model.startswith("building"):  # its walls carried on below the ground line collide with nothing
            lo[1] = max(lo[1], 0.0)
        o["components"].append({"type": "BoxCollider", "fields": {
            "size": r3([hi[i] - lo[i] for i in range(3)]), "center": r3([(hi[i] + lo[i]) / 2 for i in range(3)])}})
    return o


def band_point(rng, inner=INNER, outer=OUTER):
    """A point in the square band around the arena, and the yaw that faces the centre."""
    side = rng.randrange(4)
    along = rng.uniform(-outer, outer)
    out = rng.uniform(inner, outer)
    x, z = [(along, out), (along, -out), (out, along), (-out, along)][side]
    return x, z, math.degrees(math.atan2(-x, -z))


class Layout:
    """Scattered props that keep their distance from each other."""

    def __init__(self, seed, levels):
        self.rng = random.Random(seed)
        self.levels = levels
        self.taken = []  # (x, z, radius)
        self.objects = []

    def free(self, x, z, radius):
        return all((x - ox) ** 2 + (z - oz) ** 2 > (radius + r) ** 2 for ox, oz, r in self.taken)

    def scatter(self, models, count, scale=(1, 1), inner=INNER, outer=OUTER, face_centre=False):
        """Props in the backdrop band (inner..outer from the centre)."""
        self.place(models, count, scale, lambda: band_point(self.rng, inner, outer), face_centre)

    def along(self, models, count, scale=(1, 1), near=None, far=FAR, face_track=False):
        """Props beside the ring path, inside the walls, clear of the path and the track's objects."""
        lv = self.levels
        if near is None:
            near = NEAR_SOLID if models[0].startswith(SOLID) else NEAR

        def point():
            x, z = self.rng.uniform(-lv.wall, lv.wall), self.rng.uniform(-lv.wall, lv.wall)
            return x, z, math.degrees(math.atan2(-x, -z))
        self.place(models, count, scale, point, face_track, (near, far))

    def place(self, models, count, scale, point, face_centre, route=None):
        placed = 0
        for _ in range(count * 200):
            if placed == count:
                break
            model = self.rng.choice(models)
            s = self.rng.uniform(*scale)
            lo, hi = bounds(model)
            radius = 0.5 * math.hypot(hi[0] - lo[0], hi[2] - lo[2]) * s
            x, z, facing = point()
            if not self.free(x, z, radius + 1) or not self.levels.clear(x, z, radius, model):
                continue
            if route:
                d = self.levels.route_distance(x, z)
                inside = max(abs(x), abs(z)) + radius < self.levels.wall - 2
                if not inside or d < route[0] + radius or d > route[1] + radius:
                    continue
            yaw = facing if face_centre else self.rng.uniform(0, 360)
            self.taken.append((x, z, radius))
            self.objects.append(prop(model, "%s %d" % (model, len(self.objects) + 1), (x, 0, z), yaw, s))
            placed += 1

    def row(self, model, count, spacing, distance, scale=1.0, turn=0):
        """A line of sections along one side of the band (fences, barriers, lamps), its models' x
        along the line; `turn` more degrees (a lamp post's arm, along its x, then reaches inwards)."""
        side = self.rng.randrange(4)
        start = self.rng.uniform(-OUTER + 20, OUTER - 20 - count * spacing)
        for i in range(count):
            along = start + i * spacing
            x, z, yaw = [(along, distance, 0), (along, -distance, 180), (distance, along, 90),
                         (-distance, along, 270)][side]
            if not self.free(x, z, spacing * 0.4) or not self.levels.clear(x, z, spacing * 0.5, model):
                continue
            self.taken.append((x, z, spacing * 0.45))
            self.objects.append(prop(model, "%s %d" % (model, len(self.objects) + 1), (x, 0, z), (yaw + turn) % 360,
                                     scale))


PINES, BROADLEAF, ROCKS = ["tree-pine"], ["tree-broadleaf"], ["rock-1", "rock-2", "rock-3"]


def meadow(p):
    p.along(BROADLEAF, 34, (1.4, 2.4))
    p.along(PINES, 14, (1.4, 2.2))
    p.along(["rock-1", "rock-2"], 8, (0.8, 1.5))
    p.along(["tyre-stack"], 6, (1, 1), 14, 24)
    p.along(["flag"], 6, (1, 1), 12, 20)
    p.along(["building-1"], 4, (1, 1.2), 40, FAR, face_track=True)
    p.scatter(BROADLEAF, 12, (1.5, 2.2))
    p.scatter(["building-1"], 5, (1.2, 1.5), INNER + 10, OUTER, face_centre=True)
    p.row("fence", 12, 4, INNER - 2)
    p.along(["grass-clump"], 60, (0.8, 1.6), 7, 30)


def desert(p):
    p.along(ROCKS, 30, (1, 3))
    p.along(["rock-3"], 6, (2.5, 4), 40, FAR + 20)
    p.along(["cone"], 8, (1.5, 1.5), 10, 16)
    p.along(["flag"], 5, (1, 1), 12, 20)
    p.along(["building-1"], 3, (1, 1.2), 40, FAR, face_track=True)
    p.scatter(["rock-3"], 10, (5, 8), INNER + 20, OUTER)
    p.row("fence", 8, 4, INNER - 2)


def city(p):
    p.along(["building-3"], 8, (0.8, 1.1), 45, FAR + 30, face_track=True)
    p.along(["building-2"], 6, (1, 1.2), 40, FAR + 20, face_track=True)
    p.along(["building-1"], 4, (1, 1.2), 35, FAR, face_track=True)
    p.along(["lamp-post"], 16, (1.2, 1.2), 12, 18)
    p.along(["barrier"], 8, (1, 1), NEAR_SOLID, 40)
    p.along(["tyre-stack"], 4, (1, 1), 14, 22)
    p.along(BROADLEAF, 8, (1.2, 1.8))
    p.scatter(["building-3"], 12, (1, 1.4), INNER + 12, OUTER, face_centre=True)
    p.scatter(["building-2"], 6, (1, 1.2), INNER + 8, OUTER, face_centre=True)


def snow(p):
    p.along(PINES, 44, (1.4, 2.6))
    p.along(ROCKS, 10, (1, 2.5))
    p.along(["flag"], 8, (1, 1), 12, 20)
    p.along(["building-1"], 3, (1, 1.2), 40, FAR, face_track=True)
    p.scatter(PINES, 20, (1.6, 3.0))
    p.row("fence", 12, 4, INNER - 2)


def dusk(p):
    p.along(["lamp-post"], 20, (1.2, 1.2), 12, 18)
    p.along(BROADLEAF, 14, (1.3, 2.2))
    p.along(["barrier"], 6, (1, 1), NEAR_SOLID, 40)
    p.along(["building-1", "building-2"], 6, (1, 1.2), 40, FAR + 10, face_track=True)
    p.along(["rock-1", "rock-2"], 6, (1, 2))
    p.along(["flag"], 4, (1, 1), 12, 20)
    p.scatter(["building-1", "building-2"], 8, (1.1, 1.4), INNER + 8, OUTER, face_centre=True)
    p.scatter(["building-3"], 4, (1, 1.2), INNER + 20, OUTER, face_centre=True)


def harbour(p):
    p.along(["building-2"], 8, (1, 1.3), 40, FAR + 20, face_track=True)
    p.along(["barrier"], 10, (1, 1), NEAR_SOLID, 40)
    p.along(["lamp-post"], 12, (1.2, 1.2), 12, 18)
    p.along(["tyre-stack"], 6, (1, 1), 14, 22)
    p.along(["cone"], 8, (1.5, 1.5), 10, 16)
    p.scatter(["building-2"], 8, (1.2, 1.5), INNER + 8, OUTER, face_centre=True)
    p.scatter(["building-3"], 3, (1, 1.2), INNER + 20, OUTER, face_centre=True)


THEMES = [("Theme Meadow", meadow, 1), ("Theme Desert", desert, 2), ("Theme City", city, 3),
          ("Theme Snow", snow, 4), ("Theme Dusk", dusk, 5), ("Theme Harbour", harbour, 6)]


def main():
    for name, dress, seed in THEMES:
        path = os.path.join(HERE, name + ".json")
        doc = jsonfile.read(path)
        theme = doc["objects"][0]
        layout = Layout(seed, Levels(name))
        dress(layout)
        # The levels' ground is a terrain with hills of its own (textured by make-levels.py), so the
        # theme dresses no ground object, and its props are stood on whatever hill is under them.
        theme["components"][0]["fields"].pop("ground", None)
        # A building stands on the lowest ground under its walls, not under its middle, so that on
        # a slope none of its corners is left in the air.
        buildings = [o for o in layout.objects if o["name"].startswith("building")]
        theme["children"] = [c for c in theme.get("children", []) if c.get("name") not in ("Props", "Buildings")] + [
            {"name": "Props", "components": [{"type": "TerrainPlacement", "fields": {"footprint": 2}}],
             "children": [o for o in layout.objects if o not in buildings]},
            {"name": "Buildings", "components": [{"type": "TerrainPlacement", "fields": {
                "footprint": BUILDING_FOOTPRINT}}], "children": buildings}]
        jsonfile.write(path, doc)
        print(path, len(layout.objects), "props")


if __name__ == "__main__":
    main()
