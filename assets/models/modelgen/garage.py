"""The eight garage cars: each one's design (body size and profile, cabin, lamps, bumpers, wheel
look) and the details that make it its own (wings, bull bar, roll cage, bed...)."""
import math

from genlib.mesh import Mesh, box, combine, cylinder, fan, grid, quad, revolve, rounded_bar, rounded_lamp, tube, tube_path
from genlib.vec import add, mul

from .car_body import exhaust, grille_on, mirror_pair, rear_wing, wing
from .materials import CHROME, HEADLAMP, INTERIOR, RUBBER, STEEL, TRIM, Material, Node
from .wheels import tyre_mesh


def mirrors(car, parts, y, z, paint_mat):
    """Door mirrors at the foot of the windscreen pillars."""
    hw = car.cabin["width"][0]
    m = rounded_bar((0.16, 0.09, 0.07), (hw + 0.07, y, z), e=3, sides=10)
    m.append(box((0.08, 0.03, 0.04), (hw + 0.01, y - 0.02, z)))
    parts["extra"].append(Node("Mirrors", [(paint_mat, mirror_pair(m))]))


def sprinter_details(car, parts, children, paint_mat, accent):
    g = car.cabin
    roof, (t0, t1) = g["roof"], g["top"]
    spoiler = wing(g["width"][1] * 2 + 0.05, 0.28, 0.045, (0, roof - 0.01, t0 - 0.06), plates=False)
    children.append(Node("Roof Spoiler", [(paint_mat, spoiler)]))
    pipe, inner = exhaust(0.45, 0.36, car.z0 + 0.02, 0.045)
    parts["chrome"].append(pipe)
    parts["trim"].append(inner)
    grille = grille_on(car, 0.5, 0.35, 0.05)
    parts["trim"].append(grille)
    mirrors(car, parts, g["belt"] + 0.08, g["bottom"][1] - 0.25, paint_mat)


def roundels(car, parts, z, y, r, mat):
    """A racing-number disc on each door."""
    x = car.side_x(z, y)
    disc = cylinder(r, 0.02, 14, (x + 0.004, y, z), axis="x")
    parts["extra"].append(Node("Number Discs", [(mat, mirror_pair(disc))]))


def mud_flaps(car, parts, height=0.2):
    for xw, yw, zw, r, w in car.wheels:
        flap = box((w * 0.9, height, 0.015), (xw, yw - r + height / 2 + 0.03, zw - r - 0.06))
        parts["trim"].append(mirror_pair(flap))


def drifter_details(car, parts, children, paint_mat, accent):
    g = car.cabin
    span = 1.72
    children.append(rear_wing(car, span, 0.32, 1.08, car.z0 + 0.25, 0.55, paint_mat, accent))
    vent = rounded_bar((0.34, 0.07, 0.3), (0, g["roof"] + 0.05, (g["top"][0] + g["top"][1]) / 2 + 0.1), e=3, sides=10)
    parts["trim"].append(vent)
    mud_flaps(car, parts)
    roundels(car, parts, 0.05, 0.58, 0.17, accent)
    pod = Mesh()
    zf = car.end_z(0, 0.66)
    for x in (-0.33, -0.11, 0.11, 0.33):
        pod.append(rounded_lamp(0.15, 0.15, 0.07, (x, 0.7, zf + 0.02), 10))
    parts["lamps front"].append(pod)
    parts["trim"].append(box((0.9, 0.05, 0.06), (0, 0.62, zf + 0.0)))
    pipe, inner = exhaust(-0.5, 0.36, car.z0 + 0.02, 0.06)
    parts["chrome"].append(pipe)
    parts["trim"].append(inner)
    mirrors(car, parts, g["belt"] + 0.08, g["bottom"][1] - 0.25, paint_mat)


def brute_details(car, parts, children, paint_mat, accent):
    g = car.cabin
    zf = car.end_z(0, 0.7)
    # bull bar: two uprights and a hoop in front of the grille
    bar = Mesh()
    for s in (-1, 1):
        bar.append(tube_path([(s * 0.62, 0.5, zf + 0.1), (s * 0.62, 1.0, zf + 0.14), (s * 0.3, 1.1, zf + 0.14)], 0.035))
    bar.append(tube((-0.3, 1.1, zf + 0.14), (0.3, 1.1, zf + 0.14), 0.035))
    bar.append(tube((-0.7, 0.62, zf + 0.12), (0.7, 0.62, zf + 0.12), 0.035))
    children.append(Node("Bull Bar", [(STEEL, bar)]))
    # roof rack with a light bar
    roof = g["roof"]
    t0, t1 = g["top"]
    rack = Mesh()
    for s in (-1, 1):
        rack.append(tube((s * 0.7, roof + 0.1, t0 + 0.1), (s * 0.7, roof + 0.1, t1 - 0.05), 0.025))
        for z in (t0 + 0.15, t1 - 0.1):
            rack.append(tube((s * 0.7, roof + 0.1, z), (s * 0.7, roof, z), 0.02))
    rack.append(tube((-0.7, roof + 0.1, t1 - 0.05), (0.7, roof + 0.1, t1 - 0.05), 0.025))
    children.append(Node("Roof Rack", [(TRIM, rack)]))
    lights = Mesh()
    for x in (-0.45, -0.15, 0.15, 0.45):
        lights.append(rounded_lamp(0.17, 0.17, 0.08, (x, roof + 0.2, t1 - 0.01), 10))
        parts["trim"].append(cylinder(0.1, 0.09, 10, (x, roof + 0.2, t1 - 0.06), axis="z"))
    parts["extra_front"] = [Node("Roof Lights", [(HEADLAMP, lights)])]
    # snorkel up the right windscreen pillar
    zs = g["bottom"][1] - 0.15
    parts["trim"].append(tube_path([(-1.02, 0.95, zs), (-1.02, 1.45, zs - 0.05), (-0.98, roof + 0.08, g["top"][1] - 0.1)], 0.05))
    # spare wheel on the tailgate
    x, y, z, R, W = car.design["wheels"]
    spare = tyre_mesh(R * 0.9, W * 0.8, 0.55, sides=10).rotated("y", 90).moved((0, 1.15, car.z0 - W * 0.4))
    children.append(Node("Spare Wheel", [(RUBBER, spare)]))
    parts["chrome"].append(cylinder(R * 0.45, W * 0.6, 10, (0, 1.15, car.z0 - W * 0.35), axis="z"))
    # side steps
    for s in (-1, 1):
        parts["trim"].append(box((0.16, 0.05, 1.5), (s * 0.95, 0.42, 0.0)))
    mud_flaps(car, parts, 0.25)
    mirrors(car, parts, g["belt"] + 0.12, g["bottom"][1] - 0.2, paint_mat)


def rocket_details(car, parts, children, paint_mat, accent):
    g = car.cabin
    # jet nozzle out of the tail
    z = car.z0
    nozzle = revolve([[(0.2, 0.0), (0.24, 0.1), (0.2, 0.34)], [(0.2, 0.34), (0.15, 0.34)],
                      [(0.15, 0.34), (0.16, 0.05)]], 14).rotated("x", -90).moved((0, 0.56, z + 0.2))
    children.append(Node("Jet Nozzle", [(STEEL, nozzle)]))
    glow = fan([(0.15 * math.cos(a), 0.56 + 0.15 * math.sin(a), z - 0.1) for a in (2 * math.pi * k / 14 for k in range(14))],
               (0, 0.56, z - 0.05), (0, 0, -1))
    parts["extra_rear"] = [Node("Nozzle Glow", [(Material("Nozzle Glow", (1.0, 0.45, 0.1, 1.0), 0.0, 0.4,
                                                          emissive=(1.0, 0.4, 0.08)), glow)])]
    # side intakes and a low wing between two fins
    for s in (1,):
        intake = rounded_bar((0.6, 0.14, 0.05), (0, 0.55, -0.75), e=3, sides=10).rotated("y", 90)
        intake = intake.moved((car.side_x(-0.75, 0.55) - 0.01, 0, 0))
        parts["trim"].append(mirror_pair(intake))
    children.append(rear_wing(car, 1.5, 0.28, 0.98, car.z0 + 0.25, 0.5, paint_mat, accent))
    mirrors(car, parts, g["belt"] + 0.06, g["bottom"][1] - 0.3, paint_mat)


def buggy_details(car, parts, children, paint_mat, accent):
    cage = Mesh()
    top = 1.42
    zf, zr = 0.35, -0.95
    for s in (-1, 1):
        x0, x1 = s * 0.62, s * 0.56
        cage.append(tube_path([(x0, 0.74, zf + 0.35), (x1, top, zf), (x1, top, zr), (x0, 0.74, zr - 0.2)], 0.04))
        cage.append(tube((x0, 0.74, zr + 0.1), (x1, top, zr), 0.035))
        # side bars between the wheels
        cage.append(tube_path([(s * 0.64, 0.55, 0.7), (s * 0.78, 0.6, 0.3), (s * 0.78, 0.6, -0.5), (s * 0.64, 0.55, -0.75)], 0.035))
    for z in (zf, zr):
        cage.append(tube((-0.56, top, z), (0.56, top, z), 0.04))
    cage.append(tube((-0.56, top, zr), (0.56, 0.8, zr - 0.15), 0.03))
    children.append(Node("Roll Cage", [(TRIM, cage)]))
    seat = rounded_bar((0.5, 0.12, 0.5), (0, 0.84, -0.35), e=3, sides=10)
    seat.append(rounded_bar((0.5, 0.6, 0.12), (0, 1.1, -0.62), e=3, sides=10).rotated("x", 0))
    children.append(Node("Seat", [(INTERIOR, seat)]))
    wheel_ring = revolve([[(0.12, -0.015), (0.14, 0.0), (0.12, 0.015), (0.1, 0.0), (0.12, -0.015)]], 12)
    wheel_ring = wheel_ring.rotated("x", 60).moved((0, 1.02, 0.08))
    parts["trim"].append(wheel_ring)
    parts["trim"].append(tube((0, 1.02, 0.08), (0, 0.8, 0.45), 0.022))
    # the engine behind the seat, with pipes
    engine = box((0.7, 0.32, 0.5), (0, 0.9, -1.25))
    children.append(Node("Engine", [(STEEL, engine)]))
    for s in (-1, 1):
        parts["chrome"].append(tube_path([(s * 0.2, 0.95, -1.45), (s * 0.25, 1.05, -1.62), (s * 0.25, 1.22, -1.7)], 0.04))
    disc = cylinder(0.2, 0.02, 14, axis="y").rotated("x", 14).moved((0, car.top_y(1.2, 0) + 0.012, 1.2))
    parts["extra"].append(Node("Number Disc", [(Material("Number White", (0.92, 0.92, 0.93, 1.0), 0.0, 0.5), disc)]))
    screen = Mesh()
    quad(screen, (-0.5, 0.95, zf + 0.12), (0.5, 0.95, zf + 0.12), (0.5, 1.3, zf + 0.02), (-0.5, 1.3, zf + 0.02),
         (0, 0.3, 1))
    parts["glass"].append(screen)
    parts["glass"].append(screen.mapped(lambda p: p, lambda n: mul(n, -1)))
    fen = Mesh()
    for xw, yw, zw, r, w in car.wheels:
        arc = [(xw, yw + (r + 0.05) * math.sin(a), zw + (r + 0.05) * math.cos(a))
               for a in (math.radians(d) for d in (150, 125, 100, 75, 50))]
        P = [[(p[0] - w * 0.52, p[1], p[2]) for p in arc], [(p[0] + w * 0.52, p[1], p[2]) for p in arc]]
        guard = grid(P, flip=True)
        fen.append(mirror_pair(combine(guard, guard.mapped(lambda p: add(p, (0, -0.012, 0)), lambda n: mul(n, -1)))))
    children.append(Node("Mudguards", [(paint_mat, fen)]))


def muscle_details(car, parts, children, paint_mat, accent):
    g = car.cabin
    scoop = rounded_bar((0.6, 0.14, 0.75), (0, car.top_y(1.2, 0) + 0.04, 1.2), e=3, sides=10)
    scoop.append(box((0.46, 0.08, 0.02), (0, car.top_y(1.2, 0) + 0.06, 1.58)))
    children.append(Node("Hood Scoop", [(TRIM, scoop)]))
    duck = wing(1.7, 0.3, 0.04, (0, car.top_y(car.z0 + 0.2, 0) + 0.02, car.z0 + 0.16), plates=False)
    children.append(Node("Ducktail", [(paint_mat, duck)]))
    for s in (-1, 1):  # side pipes under the doors
        x = s * (car.side_x(0.0, 0.36) + 0.04)
        parts["chrome"].append(tube((x, 0.34, 0.95), (x, 0.34, -0.9), 0.05, 10))
    grille = grille_on(car, 0.56, 0.6, 0.08)
    parts["trim"].append(grille)
    mirrors(car, parts, g["belt"] + 0.08, g["bottom"][1] - 0.3, CHROME)


def pickup_details(car, parts, children, paint_mat, accent):
    g = car.cabin
    bed = Mesh()
    z0, z1 = car.z0 + 0.04, -0.3
    for s in (-1, 1):
        x = s * (car.half_width(-1.4) - 0.045)
        bed.append(rounded_bar((z1 - z0, 0.3, 0.09), (x, 0.99, (z0 + z1) / 2), e=5, sides=10, along="z"))
    bed.append(rounded_bar((2.0, 0.3, 0.09), (0, 0.99, car.z0 + 0.06), e=5, sides=10))
    children.append(Node("Bed", [(paint_mat, bed)]))
    planks = Mesh()
    for k in range(5):
        x = -0.72 + 0.36 * k
        planks.append(box((0.3, 0.02, z1 - z0 - 0.12), (x, 0.865, (z0 + z1) / 2)))
    children.append(Node("Bed Floor", [(Material("Bed Planks", (0.42, 0.3, 0.18, 1.0), 0.0, 0.85), planks)]))
    # roll bar behind the cab with a light bar on the roof
    zb = g["bottom"][0] - 0.12
    hoop = tube_path([(-0.9, 0.9, zb), (-0.82, 1.62, zb), (0.82, 1.62, zb), (0.9, 0.9, zb)], 0.045)
    children.append(Node("Roll Bar", [(CHROME, hoop)]))
    roof = g["roof"]
    bar = rounded_lamp(1.3, 0.08, 0.1, (0, roof + 0.08, g["top"][1] - 0.12), 12)
    parts["extra_front"] = [Node("Light Bar", [(HEADLAMP, bar)])]
    parts["trim"].append(box((1.36, 0.12, 0.12), (0, roof + 0.08, g["top"][1] - 0.2)))
    grille = grille_on(car, 0.85, 0.6, 0.13)
    parts["chrome"].append(grille)
    for s in (-1, 1):
        parts["trim"].append(box((0.2, 0.05, 1.2), (s * 1.0, 0.5, 0.6)))
    mirrors(car, parts, g["belt"] + 0.14, g["bottom"][1] - 0.25, CHROME)


def prototype_details(car, parts, children, paint_mat, accent):
    g = car.cabin
    children.append(rear_wing(car, 2.0, 0.5, 1.12, car.z0 + 0.25, 0.45, paint_mat, accent))
    # a fin from the canopy back to the wing
    top = g["roof"] - 0.02
    fin = Mesh()
    zc = g["top"][0] + 0.05
    quad(fin, (0.0, top, zc), (0.0, top - 0.3, zc), (0.0, 0.62, car.z0 + 0.3), (0.0, 1.1, car.z0 + 0.3), (1, 0, 0))
    fin = combine(fin.moved((0.01, 0, 0)), fin.mirrored_x().moved((-0.01, 0, 0)))
    children.append(Node("Fin", [(paint_mat, fin)]))
    splitter = box((1.9, 0.03, 0.3), (0, 0.27, car.z1 - 0.12))
    parts["trim"].append(splitter)
    for s in (1,):
        intake = rounded_bar((0.7, 0.16, 0.06), (0, 0.46, -0.7), e=3, sides=10).rotated("y", 90)
        intake = intake.moved((car.side_x(-0.7, 0.46) - 0.01, 0, 0))
        parts["trim"].append(mirror_pair(intake))
    parts["trim"].append(box((1.6, 0.1, 0.2), (0, 0.32, car.z0 + 0.04)))  # diffuser


CARS = [
    {"name": "sprinter", "color": (0.86, 0.1, 0.08), "accent": (0.95, 0.95, 0.96),
     "body": [[0, 0.55, 0], [1.8, 0.5, 4.2]], "wheels": [0.82, 0.45, 1.35, 0.34, 0.26],
     "profile": [(0.0, 0.8, 0.34, 0.85), (0.12, 0.81, 0.3, 0.9), (0.6, 0.8, 0.3, 0.9), (0.82, 0.74, 0.3, 0.9),
                 (1.0, 0.66, 0.33, 0.86)],
     "nose": (0.35, 0.45, 0.18), "tail": (0.18, 0.3, 0.1), "nose_lift": 0.02,
     "cabin_shape": {"belt": 0.79, "roof": 1.26, "bottom": (-1.98, 0.95), "top": (-1.85, -0.05),
                     "width": (0.82, 0.68), "front": 40, "rear": 38, "pillar": 11, "b_pillar": -0.75},
     "stripes": ([[-0.26, -0.2, -0.14], [0.14, 0.2, 0.26]], -2.2, 2.2),
     "head_lamps": [(0.6, 0.58, 0.32, 0.13)], "tail_lamps": [(0.66, 0.66, 0.24, 0.14)],
     "bumpers": [(True, 0.38, 0.07, 0.06), (False, 0.4, 0.07, 0.06)],
     "wheel": {"style": "spokes", "spokes": 5, "color": (0.82, 0.84, 0.88)},
     "details": sprinter_details},
    {"name": "drifter", "color": (0.02, 0.58, 0.6), "accent": (0.96, 0.96, 0.94),
     "body": [[0, 0.55, 0], [1.8, 0.5, 4.2]], "wheels": [0.82, 0.45, 1.35, 0.34, 0.26],
     "profile": [(0.0, 0.84, 0.33, 0.86), (0.15, 0.83, 0.3, 0.9), (0.55, 0.8, 0.3, 0.9), (0.85, 0.76, 0.3, 0.9),
                 (1.0, 0.7, 0.34, 0.86)],
     "nose": (0.3, 0.4, 0.15), "tail": (0.25, 0.35, 0.12),
     "cabin_shape": {"belt": 0.79, "roof": 1.2, "bottom": (-1.3, 0.7), "top": (-0.95, -0.15),
                     "width": (0.8, 0.64), "front": 40, "rear": 40, "pillar": 11},
     "stripes": ([[-0.22, -0.11, 0.0, 0.11, 0.22]], -2.2, 2.2),
     "head_lamps": [(0.6, 0.6, 0.3, 0.12)], "tail_lamps": [(0.62, 0.7, 0.3, 0.1)],
     "bumpers": [(True, 0.38, 0.07, 0.07), (False, 0.4, 0.07, 0.06)],
     "wheel": {"style": "spokes", "spokes": 6, "color": (0.94, 0.94, 0.95), "metallic": 0.1, "roughness": 0.5},
     "details": drifter_details},
    {"name": "brute", "color": (0.27, 0.29, 0.31), "accent": (1.0, 0.74, 0.05), "finish": (0.2, 0.55),
     "body": [[0, 0.75, 0], [2.0, 0.7, 4.6]], "wheels": [0.92, 0.55, 1.5, 0.42, 0.34],
     "profile": [(0.0, 1.08, 0.45, 0.95), (0.1, 1.1, 0.42, 1.0), (0.8, 1.1, 0.42, 1.0), (1.0, 1.02, 0.48, 0.96)],
     "exponent": 5.5, "tumblehome": 0.04, "nose": (0.2, 0.25, 0.08), "tail": (0.15, 0.2, 0.06),
     "cabin_shape": {"belt": 1.09, "roof": 1.66, "bottom": (-1.45, 0.95), "top": (-1.4, 0.5), "exponent": 7,
                     "width": (0.94, 0.88), "front": 38, "rear": 35, "pillar": 12, "b_pillar": -0.3, "roof_accent": True},
     "head_lamps": [(0.68, 0.9, 0.2, 0.2)], "tail_lamps": [(0.8, 0.95, 0.14, 0.26)],
     "bumpers": [(True, 0.52, 0.1, 0.09), (False, 0.52, 0.1, 0.09)], "bumper_material": STEEL,
     "wheel": {"style": "disc", "spokes": 6, "color": (1.0, 0.74, 0.05), "metallic": 0.2, "roughness": 0.5,
               "knobs": 1, "rim_ratio": 0.55},
     "details": brute_details},
    {"name": "rocket", "color": (0.08, 0.28, 0.9), "accent": (0.95, 0.95, 0.97),
     "body": [[0, 0.55, 0], [1.8, 0.5, 4.2]], "wheels": [0.82, 0.45, 1.35, 0.34, 0.26],
     "profile": [(0.0, 0.84, 0.32, 0.88), (0.3, 0.83, 0.3, 0.9), (0.55, 0.78, 0.3, 0.9), (0.8, 0.66, 0.3, 0.88),
                 (1.0, 0.52, 0.32, 0.8)],
     "exponent": 3.0, "nose": (0.4, 0.3, 0.25), "tail": (0.15, 0.2, 0.08),
     "cabin_shape": {"belt": 0.77, "roof": 1.14, "bottom": (-1.35, 0.55), "top": (-0.95, -0.3), "exponent": 4,
                     "width": (0.78, 0.56), "front": 45, "rear": 30, "pillar": 10},
     "stripes": ([[-0.3, -0.22], [0.22, 0.3]], -2.2, 2.2),
     "head_lamps": [(0.56, 0.47, 0.3, 0.07)], "tail_lamps": [(0.5, 0.74, 0.46, 0.07)],
     "bumpers": [(True, 0.36, 0.05, 0.06), (False, 0.38, 0.06, 0.06)],
     "wheel": {"style": "spokes", "spokes": 10, "color": (0.3, 0.31, 0.34), "rim_ratio": 0.66},
     "details": rocket_details},
    {"name": "buggy", "color": (1.0, 0.76, 0.08), "accent": (0.1, 0.1, 0.11),
     "body": [[0, 0.6, 0], [1.5, 0.35, 3.3]], "wheels": [0.86, 0.5, 1.1, 0.42, 0.52], "arches": False,
     "profile": [(0.0, 0.78, 0.44, 0.52), (0.2, 0.8, 0.42, 0.55), (0.45, 0.8, 0.42, 0.62), (0.6, 0.78, 0.42, 0.6),
                 (0.85, 0.74, 0.44, 0.48), (1.0, 0.66, 0.5, 0.34)],
     "exponent": 3.5, "nose": (0.3, 0.4, 0.25), "tail": (0.2, 0.3, 0.1),
     "stripes": ([[-0.08, 0.0, 0.08]], -1.65, 1.65),
     "head_lamps": [(0.22, 0.6, 0.14, 0.14)], "tail_lamps": [(0.4, 0.64, 0.1, 0.1)],
     "bumpers": [(True, 0.5, 0.05, 0.05), (False, 0.52, 0.05, 0.05)],
     "wheel": {"style": "disc", "spokes": 5, "color": (0.92, 0.92, 0.93), "metallic": 0.1, "roughness": 0.5,
               "knobs": 1, "rim_ratio": 0.5},
     "details": buggy_details},
    {"name": "muscle", "color": (0.95, 0.4, 0.06), "accent": (0.06, 0.06, 0.07),
     "body": [[0, 0.55, 0], [1.95, 0.5, 4.7]], "wheels": [0.9, 0.45, 1.55, 0.36, 0.44],
     "profile": [(0.0, 0.8, 0.34, 0.92), (0.08, 0.82, 0.3, 0.97), (0.55, 0.8, 0.3, 0.97), (0.9, 0.78, 0.3, 0.97),
                 (1.0, 0.74, 0.33, 0.94)],
     "exponent": 4.0, "nose": (0.18, 0.25, 0.08), "tail": (0.14, 0.2, 0.06),
     "cabin_shape": {"belt": 0.79, "roof": 1.2, "bottom": (-2.0, 0.45), "top": (-1.15, -0.35),
                     "width": (0.86, 0.7), "front": 42, "rear": 45, "pillar": 11},
     "stripes": ([[-0.32, -0.22, -0.12], [0.12, 0.22, 0.32]], -2.35, 2.35),
     "head_lamps": [(0.72, 0.58, 0.16, 0.16), (0.5, 0.58, 0.14, 0.14)], "tail_lamps": [(0.6, 0.64, 0.42, 0.1)],
     "bumpers": [(True, 0.38, 0.06, 0.06), (False, 0.4, 0.06, 0.06)], "bumper_material": CHROME,
     "wheel": {"style": "spokes", "spokes": 5, "color": (0.88, 0.89, 0.9), "metallic": 1.0, "roughness": 0.2,
               "rim_ratio": 0.66},
     "details": muscle_details},
    {"name": "pickup", "color": (0.2, 0.55, 0.24), "accent": (0.93, 0.92, 0.86),
     "body": [[0, 0.8, 0], [2.05, 0.6, 5.0]], "wheels": [0.95, 0.55, 1.6, 0.44, 0.56],
     "profile": [(0.0, 0.86, 0.55, 0.99), (0.43, 0.86, 0.52, 1.02), (0.44, 1.1, 0.52, 1.02), (0.85, 1.1, 0.52, 1.02),
                 (1.0, 1.0, 0.56, 0.98)],
     "stations": (-0.36, -0.3, -0.24),
     "exponent": 5.0, "tumblehome": 0.05, "nose": (0.25, 0.3, 0.1), "tail": (0.12, 0.15, 0.05),
     "cabin_shape": {"belt": 1.08, "roof": 1.82, "bottom": (-0.3, 1.5), "top": (-0.22, 1.0), "exponent": 6,
                     "width": (0.96, 0.88), "front": 40, "rear": 35, "pillar": 12, "roof_accent": True},
     "head_lamps": [(0.72, 0.9, 0.3, 0.16)], "tail_lamps": [(0.86, 0.7, 0.14, 0.22)],
     "bumpers": [(True, 0.62, 0.09, 0.08), (False, 0.62, 0.09, 0.08)], "bumper_material": CHROME,
     "wheel": {"style": "disc", "spokes": 6, "color": (0.9, 0.9, 0.88), "metallic": 0.3, "roughness": 0.45,
               "rim_ratio": 0.58},
     "details": pickup_details},
    {"name": "prototype", "color": (0.45, 0.13, 0.78), "accent": (0.95, 0.95, 0.97),
     "body": [[0, 0.45, 0], [2.0, 0.36, 4.6]], "wheels": [0.92, 0.4, 1.5, 0.33, 0.56],
     "profile": [(0.0, 0.62, 0.3, 0.96), (0.2, 0.63, 0.27, 1.0), (0.7, 0.6, 0.27, 1.0), (0.9, 0.5, 0.27, 0.95),
                 (1.0, 0.42, 0.28, 0.85)],
     "exponent": 3.0, "nose": (0.45, 0.35, 0.35), "tail": (0.12, 0.2, 0.05),
     "cabin_shape": {"belt": 0.6, "roof": 0.99, "bottom": (-0.9, 0.75), "top": (-0.55, -0.05), "exponent": 3.5,
                     "width": (0.56, 0.4), "front": 50, "rear": 0, "pillar": 10},
     "stripes": ([[-0.25, -0.12, 0.0, 0.12, 0.25]], -2.3, 2.3),
     "head_lamps": [(0.62, 0.42, 0.32, 0.06)], "tail_lamps": [(0.6, 0.55, 0.3, 0.06)],
     "bumpers": [(False, 0.34, 0.05, 0.06)],
     "wheel": {"style": "spokes", "spokes": 7, "color": (0.12, 0.12, 0.13), "metallic": 0.6, "roughness": 0.35,
               "rim_ratio": 0.68},
     "details": prototype_details},
]


def car_named(name):
    return next(c for c in CARS if c["name"] == name)
