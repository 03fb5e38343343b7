#!/usr/bin/env python3
"""Dresses the free-ride park (assets/scenes/free-ride.json, kept by hand) in the career's looks:
road pictures with verges, plank decks on steel supports for the ramps, textured blocks, the drift
pad painted as a skid pad, trees and grass round the park and the stunt tower on the north-east
rim. Only looks change: every collider keeps its place, size and fields (the script checks that
before writing). The dressing it adds lives in "Park Dressing" and in the ramps' "Post"/"Beam"
objects, so running it again gives the same file. Usage: assets/scenes/dress-park.py
"""
import copy
import json
import math
import os
import random
import runpy
import sys
import types

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, "free-ride.json")
sys.path[:0] = [os.path.join(HERE, ".."), HERE]  # assets/, which holds genlib, and make-levels.py's own modules
sys.dont_write_bytecode = True

from genlib import jsonfile  # noqa: E402


def load(name, path):
    """Another generator's functions, read from its file without running its main part."""
    return types.SimpleNamespace(**runpy.run_path(path, run_name=name))


levels = load("make_levels", os.path.join(HERE, "make-levels.py"))
terrain = load("make_terrain", os.path.join(HERE, "..", "terrain", "make-terrain.py"))
r3 = levels.r3
STEEL = {"mesh": "box", "color": [0.42, 0.44, 0.48, 1], "texture": {"resource": "metal"}, "smoothness": 0.4}

# Boxes with a collider, by name: their picture and metres per repeat.
BLOCKS = {"Table Top": ("concrete", 4, [0.62, 0.6, 0.58, 1]), "Pillar": ("concrete", 4, [0.7, 0.68, 0.66, 1]),
          "Gap Landing Support": ("concrete", 3, [0.62, 0.6, 0.58, 1]),
          "Step Platform": ("concrete", 4, [0.62, 0.6, 0.58, 1])}
# The ramps' paint, which tints their planks (the scene keeps the tinted colour, so it is named here).
ORANGE, BLUE = [0.95, 0.45, 0.1, 1], [0.2, 0.5, 0.9, 1]
PAINT = {"Kicker Small": ORANGE, "Kicker Medium": ORANGE, "Kicker Big": [0.9, 0.2, 0.2, 1],
         "Table Up": [0.8, 0.35, 0.9, 1], "Table Down": [0.8, 0.35, 0.9, 1], "Kicker Pad": [0.2, 0.6, 0.95, 1],
         "Gap Kicker": ORANGE, "Gap Landing": BLUE, "Step Kicker": ORANGE, "Step Down": BLUE, "Wall Ride": BLUE}
LANES = {"Hazard Lane": "x", "Breakables Lane": "x", "Playground Lane": "z"}


def renderer(obj):
    return next(c for c in obj["components"] if c["type"] == "MeshRenderer")


def colliders(scene):
    """(path, transform, collider fields) of every object with a collider or a road."""
    out = []

    def walk(objects, prefix):
        for o in objects:
            path = prefix + o.get("name", "")
            for c in o.get("components", []):
                if c["type"] in ("BoxCollider", "MeshCollider"):
                    out.append((path, json.dumps(o.get("transform")), json.dumps(c["fields"], sort_keys=True)))
                if c["type"] == "Road":
                    looks = ("kerbTexture", "edgeTexture", "kerbBendRadius")
                    f = {k: v for k, v in c["fields"].items() if k not in looks}
                    out.append((path, json.dumps(o.get("transform")), json.dumps(f, sort_keys=True)))
            walk(o.get("children", []), path + "/")
    walk(scene["objects"], "")
    return out


def ramp_base(obj):
    """A tilted deck box: (its low end's point on the ground, heading, run, rise, angle in radians)."""
    t = obj["transform"]
    pitch, heading = -t["rotation"][0], t["rotation"][1]
    width, thick, length = t["scale"]
    th = math.radians(pitch)
    fx, fz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    normal = [-fx * math.sin(th), math.cos(th), -fz * math.sin(th)]
    run, rise = length * math.cos(th), length * math.sin(th)
    c = t["position"]
    start = [c[0] + normal[0] * thick / 2 - fx * run / 2, c[1] + normal[1] * thick / 2 - rise / 2,
             c[2] + normal[2] * thick / 2 - fz * run / 2]
    return start, heading, run, rise, th


def dress_ramp(obj):
    """Planks on the deck and steel under its raised end."""
    t = obj["transform"]
    width, _, length = t["scale"]
    colour = PAINT.get(obj["name"], [0.95, 0.7, 0.15, 1])  # the rollers are yellow
    look = levels.deck_look(colour, width, length)
    look["castShadows"] = True
    renderer(obj)["fields"] = look
    if abs(t["rotation"][2]) > 1e-6:
        return []  # the wall ride leans on its own edge
    start, heading, run, rise, th = ramp_base(obj)
    right = [math.cos(math.radians(heading)), -math.sin(math.radians(heading))]
    name = obj["name"]
    if rise > 0.8:
        return levels.supports(name, [start[0], 0, start[2]], heading, right, width, run, rise + start[1], th)
    if rise < -0.8:
        far = [start[0] + math.sin(math.radians(heading)) * run, 0, start[2] + math.cos(math.radians(heading)) * run]
        return levels.supports(name, far, heading + 180, [-c for c in right], width, run, start[1], -th)
    return []


def look(obj, picture, tiling, colour, smoothness=0.1):
    renderer(obj)["fields"] = {"mesh": renderer(obj)["fields"].get("mesh", "box"), "color": colour,
                               "texture": {"resource": picture}, "tiling": r3(tiling), "smoothness": smoothness,
                               "castShadows": True}


def dress_road(park):
    road = next(o for o in park if o["name"] == "Road 0")
    w, _, length = road["transform"]["scale"]
    look(road, "road-markings", [1, length / w], [1, 1, 1, 1], 0.05)
    for side in ("L", "R"):  # the white stripes become the verges outside the road's edge lines
        s = next(o for o in park if o["name"] == "Stripe 0" + side)
        x = road["transform"]["position"][0] + (-1 if side == "L" else 1) * (w / 2 + 0.6)
        s["transform"]["position"][0] = x
        s["transform"]["scale"][0] = 1.2
        look(s, "verge-asphalt", [1, length / 1.2], [1, 1, 1, 1], 0.05)


def dress_lane(obj, along):
    sx, _, sz = obj["transform"]["scale"]
    if along == "z":
        look(obj, "road-markings", [1, sz / sx], [1, 1, 1, 1], 0.05)
    else:
        look(obj, "asphalt", [sx / 8, sz / 8], [1, 1, 1, 1], 0.05)


def dress_mega_ramp(ramp):
    """Planks on the ramp, verges at its edges, steel buttresses along the rising kicker's sides."""
    road = next(c for c in ramp["components"] if c["type"] == "Road")
    road["fields"].update({"kerbTexture": {"resource": "wood"}, "edgeTexture": {"resource": "wood"}})
    ramp["components"] = [road, {"type": "MeshRenderer", "fields": {"texture": {"resource": "wood"},
                                                                    "color": [0.98, 0.8, 0.62, 1], "smoothness": 0.15}}]
    base = ramp["transform"]["position"]
    half = road["fields"]["width"] / 2 + road["fields"].get("kerbWidth", 0.9) + 0.25
    out = []
    rising = [p for p in road["fields"]["points"] if p[2] > -40 and p[1] > 0.3]
    for k, p in enumerate(rising):
        for side in (-1, 1):
            out.append({"name": f"Mega Ramp Post {2 * k + (side > 0) + 1}",
                        "transform": {"position": r3([base[0] + side * half, p[1] / 2, base[2] + p[2]]),
                                      "scale": r3([0.35, p[1], 0.35])},
                        "components": [{"type": "MeshRenderer", "fields": dict(STEEL)}]})
    top = rising[-1]
    beam_at = [base[0], top[1] + 0.6, base[2] + top[2] - 0.3]
    out.append({"name": "Mega Ramp Beam 1",
                "transform": {"position": r3(beam_at), "scale": r3([2 * half + 0.4, 0.3, 0.3])},
                "components": [{"type": "MeshRenderer", "fields": dict(STEEL)}]})
    return out


def model(name, resource, at, yaw=0.0, scale=1.0):
    return {"name": name, "transform": {"position": r3(at), "rotation": r3([0, yaw, 0]), "scale": r3([scale] * 3)},
            "components": [{"type": "MeshRenderer", "fields": {"model": {"resource": resource}}}]}


def ground_at(x, z):
    return terrain.height(terrain.FREE_RIDE, x, z)


def clear_of_tracks(x, z, room):
    """Whether (x, z) lies `room` metres clear of the tracks out of the park and the mega ramp's
    start pad."""
    layout = terrain.FREE_RIDE
    for corridor in layout["corridors"]:
        if terrain.closest_on_path(corridor["path"], x, z)[0] < corridor["width"] / 2 + room:
            return False
    return all(terrain.pad_distance(pad, x, z) > room for pad in layout["flat"] if "radius" in pad)


def dressing():
    """Trees on the hills round the flat park, grass tufts along its edge, the stunt tower."""
    rng = random.Random(27)
    out = []
    for k in range(22):  # copses on the hills, beyond the park's flat ground
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(215, 300)
        x, z = r * math.cos(a), r * math.sin(a)
        if not clear_of_tracks(x, z, 26):
            continue
        out.append(model(f"Trees {k + 1}", "tree-clump.glb", [x, ground_at(x, z) - 0.3, z], rng.uniform(0, 360),
                         rng.uniform(1.3, 1.9)))
    for k in range(16):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(190, 240)
        x, z = r * math.cos(a), r * math.sin(a)
        if not clear_of_tracks(x, z, 6):
            continue
        kind = "tree-pine.glb" if k % 2 else "tree-broadleaf.glb"
        out.append(model(f"Tree {k + 1}", kind, [x, ground_at(x, z) - 0.2, z], rng.uniform(0, 360),
                         rng.uniform(1.0, 1.4)))
    for k in range(18):  # tufts in the grass at the park's edge, outside every lane and pad
        x, z = rng.uniform(-172, 172), rng.choice([-1, 1]) * rng.uniform(178, 186)
        if k % 2:
            x, z = z, x
        if not clear_of_tracks(x, z, 1):
            continue
        out.append(model(f"Grass {k + 1}", "grass-clump.glb", [x, ground_at(x, z), z], rng.uniform(0, 360),
                         rng.uniform(1.5, 2.5)))
    tx, tz = 345, 350  # up in the north-east corner of the rim, beyond the park's hills
    out.append(model("Stunt Tower", "landmark-stunt-tower.glb", [tx, ground_at(tx, tz) - 0.5, tz], -135, 1.8))
    return out


def skid_pad(pad):
    look(pad, "skid-pad", [1, 1], [1, 1, 1, 1], 0.3)


def dress(scene):
    park = next(o for o in scene["objects"] if o["name"] == "Stunt Park")["children"]
    playground = next(o for o in scene["objects"] if o["name"] == "Stunt Playground")["children"]
    hazards = next(o for o in scene["objects"] if o["name"] == "Hazards")["children"]
    for group in (park, playground):
        group[:] = [o for o in group if " Post " not in o["name"] and " Beam " not in o["name"]]
    scene["objects"] = [o for o in scene["objects"] if o["name"] != "Park Dressing"]
    dress_road(park)
    supports = []
    for o in park + playground:
        name = o["name"]
        if any(name.startswith(p) for p in ("Kicker", "Table Up", "Table Down", "Gap Kicker", "Gap Landing",
                                            "Step Kicker", "Step Down", "Roller", "Wall Ride")) \
                and name != "Gap Landing Support":
            supports += dress_ramp(o)
        elif name in BLOCKS:
            picture, tile, colour = BLOCKS[name]
            sx, sy, sz = o["transform"]["scale"]
            look(o, picture, [max(sx, sz) / tile, sy / tile], colour)
        elif name in LANES:
            dress_lane(o, LANES[name])
        elif name.startswith("Half Pipe") or name.startswith("Bank"):
            sx, _, sz = o["transform"]["scale"]
            look(o, "concrete", [sx / 4, sz / 4], [0.8, 0.8, 0.82, 1], 0.15)
        elif name == "Drift Pad":
            skid_pad(o)
        elif name == "Mega Ramp":
            supports += dress_mega_ramp(o)
    for o in hazards:
        if o["name"] in LANES:
            dress_lane(o, LANES[o["name"]])
    park += [s for s in supports if not s["name"].startswith(tuple(o["name"] for o in playground))]
    playground += [s for s in supports if s["name"].startswith(tuple(o["name"] for o in playground))]
    scene["objects"].append({"name": "Park Dressing", "children": dressing()})


def main():
    scene = json.load(open(SCENE))
    before = colliders(scene)
    dressed = copy.deepcopy(scene)
    dress(dressed)
    after = colliders(dressed)
    if before != after:
        changed = [a[0] for a, b in zip(before, after) if a != b] or ["the number of colliders"]
        sys.exit("dress-park.py: colliders would change: " + ", ".join(changed))
    jsonfile.write(SCENE, dressed)
    print(SCENE, len(after), "colliders unchanged")


if __name__ == "__main__":
    main()
