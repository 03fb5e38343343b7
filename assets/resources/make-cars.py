#!/usr/bin/env python3
"""Writes the four garage cars added after the first four ("Car Buggy", "Car Muscle", "Car Pickup",
"Car Prototype" and their "Player Car ..." templates), each with its own handling and a shape of its
own built from boxes and cylinders, and gives every player car template its six sound sources
(tyre screech, wheel, crash, boost, glass break, engine) and the CarSound component that mutes them
by the sound setting. Where assets/models has a car's glTF models, its body ("car-<name>.glb") replaces
the boxes and each wheel's spinning "Tyre" shows "wheel-<name>.glb". Physics components not named here keep the values of the car the new one is
based on. Standard library only. Usage: assets/resources/make-cars.py
"""
import copy
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import glb, jsonfile  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CABIN_GLASS = [0.1, 0.12, 0.16, 1]
LAMP = [1, 0.95, 0.7, 1]
TAIL = [0.9, 0.1, 0.08, 1]
TYRE = [0.07, 0.07, 0.08, 1]
RIM = [0.8, 0.82, 0.86, 1]


def load(name):
    return jsonfile.read(os.path.join(HERE, name + ".json"))


def save(name, doc):
    print(jsonfile.write(os.path.join(HERE, name + ".json"), doc))


def part(name, position, scale, color, mesh="box", rotation=None, shadows=True, smooth=None):
    t = {"position": position, "scale": scale}
    if rotation:
        t = {"position": position, "rotation": rotation, "scale": scale}
    fields = {"mesh": mesh, "color": color}
    if not shadows:
        fields["castShadows"] = False
    if smooth is not None:
        fields["smoothness"] = smooth
    return {"name": name, "transform": t, "components": [{"type": "MeshRenderer", "fields": fields}]}


def wheel(car, name, position, radius, width, steer, drive, handbrake, rim):
    side = -1 if position[0] < 0 else 1
    d = 2 * radius
    tyre = {"name": "Tyre", "children": [
        part("Tyre Mesh", [0.1 * side, 0, 0], [d, width, d], TYRE, "cylinder", [0, 0, 90]),
        part("Hub", [0.11 * side, 0, 0], [d * 0.6, width + 0.01, d * 0.6], rim, "cylinder", [0, 0, 90], False),
        part("Spoke", [0.12 * side, 0, 0], [0.38, d * 0.575, 0.1], [0.85, 0.86, 0.9, 1], "box", None, False)]}
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "Wheel", "fields": {"radius": radius, "steer": steer, "drive": drive,
                                                        "handbrake": handbrake,
                                                        "visual": "%s/%s/Tyre" % (car, name)}}],
            "children": [tyre]}


def physics_car(entry):
    base = load(entry["base"])["objects"][0]
    car = copy.deepcopy(base)
    name = entry["name"]
    car["name"] = name
    for c in car["components"]:
        c["fields"].update(entry["physics"].get(c["type"], {}))
        if c["type"] == "VehicleEngine" and "torqueCurve" in entry["physics"].get("VehicleEngine", {}):
            c["fields"]["torqueCurve"] = entry["physics"]["VehicleEngine"]["torqueCurve"]
    body, cabin = entry["body"], entry["cabin"]
    x, y, z, r, w = entry["wheels"]
    front_drive, rear_drive = entry["drive"]
    car["children"] = [
        {"name": "Body", "transform": {"position": body[0]},
         "components": [{"type": "BoxCollider", "fields": {"size": body[1]}}]},
        {"name": "Cabin", "transform": {"position": cabin[0]},
         "components": [{"type": "BoxCollider", "fields": {"size": cabin[1]}}]},
        wheel(name, "Wheel FL", [-x, y, z], r, w, True, front_drive, False, entry["rim"]),
        wheel(name, "Wheel FR", [x, y, z], r, w, True, front_drive, False, entry["rim"]),
        wheel(name, "Wheel RL", [-x, y, -z], r, w, False, rear_drive, True, entry["rim"]),
        wheel(name, "Wheel RR", [x, y, -z], r, w, False, rear_drive, True, entry["rim"]),
    ]
    return {"objects": [car]}


def player_car(entry):
    base_player = load("Player " + entry["base"])["objects"][0]
    name = entry["name"]
    comps = copy.deepcopy([c for c in base_player["components"] if c["type"] != "CarSound"])
    for c in comps:
        if c["type"] == "StuntDetect":
            c["fields"]["engine"] = {"path": name, "component": "VehicleEngine"}
    return {"objects": [{"prefab": name, "name": name, "tag": "Car", "components": comps,
                         "children": entry["look"]}]}


SOUNDS = [  # object, field of CarSound, clip, loop, plays on awake, volume, pitch
    ("Tyre Screech", "tirescreech", "TyreScreech", True, False, 0.8, 1.0),
    ("Wheel", "wheelsnd", "Landing", False, False, 0.9, 1.0),
    ("Crash", "crashsnd", "Crash", False, False, 1.0, 1.0),
    ("Boost", "boostsnd", "Boost", True, False, 0.8, 1.0),
    ("Glass Break", "glassbreaksnd", "GlassBreak", False, False, 1.0, 1.0),
    ("Engine", "engine", "EngineLoop", True, True, 0.35, 1.0),
]


def with_sounds(doc):
    """Adds (or renews) the car's six sound sources and its CarSound."""
    car = doc["objects"][0]
    name = car["name"]
    car["components"] = [c for c in car["components"] if c["type"] != "CarSound"]
    car["components"].append({"type": "CarSound", "fields": {
        field: "%s/Sounds/%s" % (name, obj) for obj, field, *_ in SOUNDS}})
    car["children"] = [c for c in car.get("children", []) if c["name"] != "Sounds"]
    car["children"].append({"name": "Sounds", "children": [
        {"name": obj, "components": [{"type": "AudioSource", "fields": {
            "clip": {"resource": clip}, "loop": loop, "playOnAwake": awake, "volume": volume, "pitch": pitch,
            "spatialBlend": 1.0}}]}
        for obj, _, clip, loop, awake, volume, pitch in SOUNDS]})
    return doc


def lamps(z, y, x, tail_z=None, tail_y=None):
    parts = [part("Lamp L", [-x, y, z], [0.35, 0.14, 0.04], LAMP, shadows=False),
             part("Lamp R", [x, y, z], [0.35, 0.14, 0.04], LAMP, shadows=False)]
    if tail_z is not None:
        parts += [part("Tail L", [-x, tail_y, tail_z], [0.3, 0.12, 0.04], TAIL, shadows=False),
                  part("Tail R", [x, tail_y, tail_z], [0.3, 0.12, 0.04], TAIL, shadows=False)]
    return parts


YELLOW = [1.0, 0.78, 0.1, 1]
ORANGE = [0.95, 0.42, 0.08, 1]
GREEN = [0.22, 0.55, 0.25, 1]
PURPLE = [0.45, 0.15, 0.75, 1]
BLACK = [0.08, 0.08, 0.1, 1]
WHITE = [0.92, 0.92, 0.94, 1]

CARS = [
    {   # light, nimble, big-wheeled and grippy; modest top speed
        "name": "Car Buggy", "base": "Car Sprinter", "rim": [0.95, 0.8, 0.2, 1],
        "physics": {"Rigidbody": {"mass": 720, "centerOfMass": [0, 0.3, 0]},
                    "Vehicle": {"grip": 1.55, "spring": 26000, "damper": 3000, "brakeForce": 10000,
                                "airDrag": 1.18, "maxSteerAngle": 38},
                    "VehicleEngine": {"torqueCurve": [[1000, 150], [3500, 210], [5500, 200], [6800, 160]],
                                      "maxRpm": 6800, "maxBoost": 8, "boostReserve": 8, "boostForce": 4500},
                    "DrivingAssist": {"tractionHelp": 0.7, "slipAngle": 15, "stability": 0.75, "yawTolerance": 14},
                    "Gearbox": {"ratios": [-3.3, 0, 3.5, 2.3, 1.6, 1.2], "finalDrive": 3.6}},
        "body": [[0, 0.6, 0], [1.5, 0.35, 3.3]], "cabin": [[0, 1.05, -0.3], [1.2, 0.5, 1.5]],
        "wheels": [0.86, 0.5, 1.1, 0.42, 0.26], "drive": [False, True],
        "look": [part("Body Shell", [0, 0.6, 0], [1.5, 0.35, 3.3], YELLOW, smooth=0.5),
                 part("Seat", [0, 0.9, -0.3], [0.9, 0.35, 0.7], BLACK),
                 part("Cage Front", [0, 1.35, 0.35], [1.3, 0.08, 0.08], BLACK),
                 part("Cage Rear", [0, 1.35, -0.95], [1.3, 0.08, 0.08], BLACK),
                 part("Cage Top L", [-0.62, 1.35, -0.3], [0.08, 0.08, 1.38], BLACK),
                 part("Cage Top R", [0.62, 1.35, -0.3], [0.08, 0.08, 1.38], BLACK),
                 part("Post FL", [-0.62, 1.05, 0.35], [0.08, 0.6, 0.08], BLACK),
                 part("Post FR", [0.62, 1.05, 0.35], [0.08, 0.6, 0.08], BLACK),
                 part("Post RL", [-0.62, 1.05, -0.95], [0.08, 0.6, 0.08], BLACK),
                 part("Post RR", [0.62, 1.05, -0.95], [0.08, 0.6, 0.08], BLACK),
                 part("Number", [0, 0.79, 1.0], [0.6, 0.03, 0.6], WHITE, "cylinder", shadows=False)]
                + lamps(1.66, 0.65, 0.45, -1.66, 0.65)},
    {   # heavy engine up front: lots of torque, loose at the back, strong boost
        "name": "Car Muscle", "base": "Car Sprinter", "rim": [0.75, 0.75, 0.78, 1],
        "physics": {"Rigidbody": {"mass": 1450, "centerOfMass": [0, 0.35, 0.25]},
                    "Vehicle": {"grip": 1.12, "spring": 38000, "damper": 4200, "brakeForce": 15000,
                                "airDrag": 1.36, "maxSteerAngle": 32},
                    "VehicleEngine": {"torqueCurve": [[1000, 380], [3000, 520], [5000, 480], [6200, 380]],
                                      "maxRpm": 6200, "maxBoost": 14, "boostReserve": 14, "boostForce": 9000},
                    "DrivingAssist": {"tractionHelp": 0.6, "slipAngle": 16, "stability": 0.65, "yawTolerance": 14},
                    "Gearbox": {"ratios": [-3.0, 0, 2.9, 1.9, 1.35, 1.0, 0.82], "finalDrive": 3.3,
                                "shiftUpRpm": 5600, "shiftDownRpm": 2500}},
        "body": [[0, 0.55, 0], [1.95, 0.5, 4.7]], "cabin": [[0, 1.0, -0.5], [1.55, 0.42, 1.8]],
        "wheels": [0.9, 0.45, 1.55, 0.36, 0.22], "drive": [False, True],
        "look": [part("Body Shell", [0, 0.55, 0], [1.95, 0.5, 4.7], ORANGE, smooth=0.7),
                 part("Cabin Shell", [0, 1.0, -0.5], [1.52, 0.42, 1.76], CABIN_GLASS, smooth=0.9),
                 part("Stripe", [0, 0.805, 0.2], [0.45, 0.02, 4.3], BLACK, shadows=False),
                 part("Hood Scoop", [0, 0.88, 1.3], [0.6, 0.16, 0.8], BLACK),
                 part("Spoiler", [0, 0.9, -2.25], [1.8, 0.06, 0.3], BLACK)]
                + lamps(2.36, 0.6, 0.66, -2.36, 0.62)},
    {   # tall, heavy and stiff, four-wheel drive: slow to speed, hard to knock over
        "name": "Car Pickup", "base": "Car Brute", "rim": [0.9, 0.9, 0.92, 1],
        "physics": {"Rigidbody": {"mass": 2100, "centerOfMass": [0, 0.45, 0.2]},
                    "Vehicle": {"grip": 1.35, "spring": 70000, "damper": 8000, "brakeForce": 26000,
                                "airDrag": 2.28, "maxSteerAngle": 30},
                    "VehicleEngine": {"torqueCurve": [[1000, 480], [2800, 620], [4500, 560], [5600, 460]],
                                      "maxRpm": 5600, "maxBoost": 5, "boostReserve": 5, "boostForce": 5500},
                    "DrivingAssist": {"tractionHelp": 0.9, "slipAngle": 10, "stability": 0.9, "yawTolerance": 10},
                    "Gearbox": {"ratios": [-3.2, 0, 3.3, 2.1, 1.5, 1.15, 0.92], "finalDrive": 3.8}},
        "body": [[0, 0.8, 0], [2.05, 0.6, 5.0]], "cabin": [[0, 1.45, 0.6], [1.85, 0.7, 1.7]],
        "wheels": [0.95, 0.55, 1.6, 0.44, 0.28], "drive": [True, True],
        "look": [part("Body Shell", [0, 0.8, 0], [2.05, 0.6, 5.0], GREEN, smooth=0.4),
                 part("Cab", [0, 1.45, 0.6], [1.85, 0.7, 1.7], GREEN, smooth=0.4),
                 part("Windscreen", [0, 1.5, 1.46], [1.6, 0.5, 0.04], CABIN_GLASS, shadows=False, smooth=0.9),
                 part("Bed Floor", [0, 1.12, -1.4], [1.9, 0.05, 2.1], [0.35, 0.25, 0.15, 1]),
                 part("Bed Wall L", [-0.97, 1.3, -1.4], [0.08, 0.36, 2.1], GREEN),
                 part("Bed Wall R", [0.97, 1.3, -1.4], [0.08, 0.36, 2.1], GREEN),
                 part("Tailgate", [0, 1.3, -2.46], [1.9, 0.36, 0.08], GREEN),
                 part("Light Bar", [0, 1.84, 0.7], [1.4, 0.08, 0.12], LAMP, shadows=False)]
                + lamps(2.51, 0.9, 0.7, -2.51, 0.9)},
    {   # low and wide with a wing: the fastest car, the best grip and the biggest boost
        "name": "Car Prototype", "base": "Car Rocket", "rim": [0.2, 0.2, 0.22, 1],
        "physics": {"Rigidbody": {"mass": 880, "centerOfMass": [0, 0.25, 0]},
                    "Vehicle": {"grip": 1.6, "spring": 40000, "damper": 4200, "brakeForce": 16000,
                                "airDrag": 1.02, "maxSteerAngle": 30},
                    "VehicleEngine": {"torqueCurve": [[1000, 220], [4500, 330], [7000, 320], [8200, 260]],
                                      "maxRpm": 8200, "maxBoost": 30, "boostReserve": 30, "boostForce": 14000},
                    "DrivingAssist": {"tractionHelp": 0.9, "slipAngle": 10, "stability": 1.0, "yawTolerance": 8},
                    "Gearbox": {"ratios": [-3.2, 0, 3.2, 2.2, 1.65, 1.3, 1.05, 0.86], "finalDrive": 3.5,
                                "shiftUpRpm": 7600, "shiftDownRpm": 3400}},
        "body": [[0, 0.45, 0], [2.0, 0.36, 4.6]], "cabin": [[0, 0.8, -0.1], [1.1, 0.35, 1.6]],
        "wheels": [0.92, 0.4, 1.5, 0.33, 0.28], "drive": [False, True],
        "look": [part("Body Shell", [0, 0.45, 0], [2.0, 0.36, 4.6], PURPLE, smooth=0.8),
                 part("Canopy", [0, 0.8, -0.1], [1.08, 0.35, 1.56], CABIN_GLASS, smooth=0.95),
                 part("Nose Stripe", [0, 0.635, 1.2], [0.5, 0.02, 2.0], WHITE, shadows=False),
                 part("Wing", [0, 1.15, -2.1], [2.0, 0.06, 0.5], WHITE),
                 part("Wing Post L", [-0.6, 0.85, -2.1], [0.06, 0.55, 0.2], BLACK),
                 part("Wing Post R", [0.6, 0.85, -2.1], [0.06, 0.55, 0.2], BLACK),
                 part("Side Pod L", [-0.95, 0.5, -0.6], [0.2, 0.3, 1.8], WHITE),
                 part("Side Pod R", [0.95, 0.5, -0.6], [0.2, 0.3, 1.8], WHITE)]
                + lamps(2.31, 0.5, 0.7, -2.31, 0.5)},
]

EXISTING = ["Player Car Sprinter", "Player Car Drifter", "Player Car Brute", "Player Car Rocket"]

# ---- the glTF look: assets/models/car-<name>.glb for the body, wheel-<name>.glb for each wheel
MODELS = os.path.join(HERE, "..", "models")


def model_file(kind, car):
    """ "car-sprinter.glb" for ("car", "Car Sprinter"); None while the model is not made yet."""
    name = "%s-%s.glb" % (kind, car.split(" ", 1)[1].lower())
    return name if os.path.exists(os.path.join(MODELS, name)) else None


def tyre_radius(model):
    """The wheel model's true radius: the top of its "Tyre" node's positions (centred on the axle)."""
    doc, _ = glb.read(os.path.join(MODELS, model))
    tyre = next(n for n in doc["nodes"] if n.get("name") == "Tyre")
    return max(doc["accessors"][p["attributes"]["POSITION"]]["max"][1]
               for p in doc["meshes"][tyre["mesh"]]["primitives"])


def model_renderer(model):
    return {"type": "MeshRenderer", "fields": {"model": {"resource": model}}}


def is_box_look(o):
    """A visible part made of a built-in shape (or the body model itself), with nothing under it."""
    comps = o.get("components", [])
    shape = len(comps) == 1 and comps[0]["type"] == "MeshRenderer" and "mesh" in comps[0].get("fields", {})
    return (shape and not o.get("children")) or o.get("name") == "Body Model"


def with_body_model(doc):
    """The player car shows its glTF body in place of the boxes."""
    car = doc["objects"][0]
    model = model_file("car", car["name"])
    if model:
        car["children"] = [{"name": "Body Model", "components": [model_renderer(model)]}] + [
            c for c in car.get("children", []) if not is_box_look(c)]
    return doc


def with_wheel_models(doc):
    """Each wheel's "Tyre" (which the Wheel spins and steers) shows the wheel model, sized to its radius."""
    car = doc["objects"][0]
    model = model_file("wheel", car["name"])
    if not model:
        return doc
    true_radius = tyre_radius(model)
    for w in car.get("children", []):
        wheel = next((c for c in w.get("components", []) if c["type"] == "Wheel"), None)
        if not wheel:
            continue
        shown = {"name": "Wheel Model", "components": [model_renderer(model)]}
        scale = round(wheel["fields"]["radius"] / true_radius, 4)
        if abs(scale - 1) > 1e-3:
            shown["transform"] = {"scale": [scale, scale, scale]}
        next(c for c in w["children"] if c["name"] == "Tyre")["children"] = [shown]
    return doc


BASE_CARS = ["Car Sprinter", "Car Drifter", "Car Brute", "Car Rocket"]


# ---- Effects: tyre smoke and dust, skid marks, crash sparks and the boost flame on every car ----

EFFECT_COMPONENTS = ["TyreSmoke", "SkidMarks", "CrashSparks", "BoostFlame"]


def emitter(name, position, rotation, fields):
    return {"name": name, "transform": {"position": position, "rotation": rotation},
            "components": [{"type": "ParticleEmitter", "fields": dict(fields, emitting=False)}]}


def with_effects(doc):
    """Adds (or renews) a player car template's effect emitters under "Effects" and the components
    that drive them (game components, so on the player template, not on the physics car). The boost
    flame sits at the back of the physics car's body collider, facing backwards."""
    car = doc["objects"][0]
    name = car["name"]
    body = next(c for c in load(car["prefab"])["objects"][0]["children"] if c["name"] == "Body")
    centre = body["transform"]["position"]
    size = next(c for c in body["components"] if c["type"] == "BoxCollider")["fields"]["size"]
    exhaust = [round(size[0] * 0.25, 3), round(centre[1] - size[1] * 0.25, 3), round(centre[2] - size[2] / 2 - 0.05, 3)]
    up, back = [-90, 0, 0], [0, 180, 0]
    puff = {"blend": "Alpha", "shape": "Puff", "fadeIn": 0.08, "spin": 40, "sizeRandom": 0.3}
    glow = {"blend": "Additive", "shape": "Glow", "fadeIn": 0}
    effects = {"name": "Effects", "children": [
        emitter("Tyre Smoke", [0, 0, 0], up, dict(puff, lifetimeMin=1.4, lifetimeMax=2.4, speedMin=0.4, speedMax=1.4,
                spread=70, gravity=[0, 0.5, 0], drag=1.2, sizeStart=0.7, sizeEnd=3.4, colorStart=[0.9, 0.9, 0.92, 0.42],
                colorEnd=[0.86, 0.86, 0.88, 0], seed=11)),
        emitter("Tyre Dust", [0, 0, 0], up, dict(puff, lifetimeMin=1.0, lifetimeMax=1.9, speedMin=0.8, speedMax=2.2,
                spread=55, gravity=[0, -0.3, 0], drag=1.5, sizeStart=0.6, sizeEnd=2.8, colorStart=[0.66, 0.55, 0.4, 0.55],
                colorEnd=[0.72, 0.64, 0.52, 0], seed=12)),
        emitter("Sparks", [0, 0, 0], [0, 0, 0], dict(glow, lifetimeMin=0.3, lifetimeMax=0.8, speedMin=4, speedMax=12,
                spread=70, gravity=[0, -9.81, 0], drag=0.5, sizeStart=0.14, sizeEnd=0.05, sizeRandom=0.3,
                colorStart=[1, 0.86, 0.5, 1], colorEnd=[1, 0.4, 0.05, 0], brightness=4, stretch=0.05,
                priority=2, seed=13)),
        emitter("Boost Flame", exhaust, back, dict(glow, rate=150, lifetimeMin=0.08, lifetimeMax=0.15, speedMin=3,
                speedMax=5, spread=8, inheritVelocity=1, sizeStart=0.42, sizeEnd=0.14, sizeRandom=0.2,
                colorStart=[0.45, 0.6, 1, 1], colorEnd=[1, 0.45, 0.1, 0], brightness=1.8, priority=1, seed=14)),
    ]}
    ref = lambda child: {"path": "%s/Effects/%s" % (name, child), "component": "ParticleEmitter"}
    car["components"] = [c for c in car["components"] if c["type"] not in EFFECT_COMPONENTS] + [
        {"type": "TyreSmoke", "fields": {"smoke": ref("Tyre Smoke"), "dust": ref("Tyre Dust")}},
        {"type": "SkidMarks", "fields": {}},
        {"type": "CrashSparks", "fields": {"sparks": ref("Sparks")}},
        {"type": "BoostFlame", "fields": {"flame": ref("Boost Flame")}},
    ]
    car["children"] = [c for c in car["children"] if c["name"] != "Effects"] + [effects]
    return doc


def main():
    for entry in CARS:
        save(entry["name"], with_wheel_models(physics_car(entry)))
        save("Player " + entry["name"], with_effects(with_body_model(with_sounds(player_car(entry)))))
    for name in EXISTING:
        save(name, with_effects(with_body_model(with_sounds(load(name)))))
    for name in BASE_CARS:
        save(name, with_wheel_models(load(name)))


if __name__ == "__main__":
    main()
