"""Props of the track side: cone, tyre stack, concrete barrier, fence section, flag and the
start/finish gantry."""
import math

from genlib.mesh import Mesh, box, combine, cylinder, extrude_x, grid, quad, revolve, rounded_lamp, tube
from genlib.vec import add, mul

from .materials import (BLACK, CLOTH_RED, CONCRETE, CONE_ORANGE, POLE, RED, RUBBER, STEEL, TAILLAMP, WHITE, WOOD,
                        Material, Node)
from .wheels import tyre_mesh


def cone():
    base = box((0.42, 0.04, 0.42), (0, 0.02, 0))
    body = revolve([[(0.16, 0.04), (0.115, 0.24)], [(0.115, 0.24), (0.08, 0.38)], [(0.08, 0.38), (0.035, 0.58)],
                    [(0.035, 0.58), (0.0, 0.6)]], 12)
    band = revolve([[(0.117, 0.24), (0.082, 0.38)]], 12)
    band = band.mapped(lambda p: p)
    band.pos = [add(p, mul(n, 0.004)) for p, n in zip(band.pos, band.nrm)]
    return [Node("Cone", [(CONE_ORANGE, combine(base, body)), (WHITE, band)])]


def tyre_stack():
    tyre = tyre_mesh(0.33, 0.24, 0.55, sides=14).rotated("z", 90)  # back to axle along Y: lies flat
    inner = cylinder(0.17, 0.2, 10, caps=True)
    bottom = Node("Tyre 1", [(RUBBER, tyre), (BLACK, inner)], translation=(0, 0.12, 0))
    turn = math.radians(25)
    middle = Node("Tyre 2", [(RED, tyre), (BLACK, inner)], translation=(0.02, 0.36, 0.01),
                  rotation=(0.0, math.sin(turn / 2), 0.0, math.cos(turn / 2)))
    top = Node("Tyre 3", translation=(-0.01, 0.6, 0.02), rotation=(0.0, math.sin(turn), 0.0, math.cos(turn)),
               mesh_of=bottom)
    return [Node("Tyre Stack", children=[bottom, middle, top])]


def barrier():
    # a concrete safety barrier: wide foot, sloped face, narrow top (seen from +X)
    prof = [(0.0, 0.3), (0.08, 0.3), (0.3, 0.11), (0.8, 0.08), (0.8, -0.08), (0.3, -0.11), (0.08, -0.3),
            (0.0, -0.3)]
    m = extrude_x(prof, -2.0, 2.0, tile=1.0)
    stripe = Mesh()
    for x0 in (-1.6, -0.4, 0.8):
        for side in (1, -1):
            z = 0.083 * side
            a, b = (x0, 0.55, z), (x0 + 0.8, 0.55, z)
            c, d = (x0 + 0.8, 0.7, z), (x0, 0.7, z)
            quad(stripe, a, b, c, d, (0, 0, side))
    stripe.pos = [add(p, (0, 0, 0.004 * (1 if p[2] > 0 else -1))) for p in stripe.pos]
    return [Node("Barrier", [(CONCRETE, m), (RED, stripe)])]


def fence():
    """One 4 m section of a wooden fence along X; posts every 2 m line up across sections."""
    wood = Mesh()
    for x in (-1.0, 1.0):
        wood.append(box((0.12, 1.15, 0.12), (x, 0.575, 0.0), tile=1.0))
        wood.append(revolve([[(0.085, 0.0), (0.0, 0.08)]], 4, start=math.pi / 4).moved((x, 1.15, 0.0)))
    for y in (0.42, 0.86):
        wood.append(box((4.0, 0.14, 0.04), (0.0, y, 0.08), tile=1.0))
    return [Node("Fence", [(WOOD, wood)])]


def flag():
    pole = cylinder(0.04, 4.0, 8, (0, 2.0, 0), caps=False)
    pole.append(revolve([[(0.0, -0.06), (0.05, -0.03), (0.06, 0.0), (0.05, 0.03), (0.0, 0.06)]], 8).moved((0, 4.05, 0)))
    base = box((0.4, 0.12, 0.4), (0, 0.06, 0), tile=1.0)
    P = []
    for i in range(9):
        u = i / 8
        row = []
        for k in range(5):
            v = k / 4
            x = 0.05 + 1.2 * u
            row.append((x, 3.9 - 0.8 * v - 0.06 * u * u, 0.09 * math.sin(u * 5.5) * u))
        P.append(row)
    cloth = grid(P)
    return [Node("Flag", [(POLE, pole), (CONCRETE, base)], [Node("Cloth", [(CLOTH_RED, cloth)])])]


def start_gantry():
    """The start/finish gantry over a 12 m road: two towers, a truss beam 6 m up, a checkered
    banner on both faces and a row of start lights."""
    span, top = 12.0, 6.0
    x = span / 2 + 0.6
    towers = Mesh()
    for s in (-1, 1):
        towers.append(box((0.7, top + 0.6, 0.7), (s * x, (top + 0.6) / 2, 0), tile=1.0))
        towers.append(box((1.2, 0.3, 1.2), (s * x, 0.15, 0), tile=1.0))
    truss = Mesh()
    for y in (top - 0.05, top + 0.55):
        for z in (-0.3, 0.3):
            truss.append(tube((-x, y, z), (x, y, z), 0.07, 6))
    n = 12
    for k in range(n):
        x0 = -x + 2 * x * k / n
        x1 = -x + 2 * x * (k + 1) / n
        for z in (-0.3, 0.3):
            truss.append(tube((x0, top - 0.05, z), (x1, top + 0.55, z), 0.04, 4))
    white, black = Mesh(), Mesh()
    cols, rows = 16, 3
    y0, y1 = top - 1.25, top - 0.1
    for z, nz in ((0.36, 1), (-0.36, -1)):
        for r in range(rows):
            for c in range(cols):
                xa = -span / 2 + span * c / cols
                xb = -span / 2 + span * (c + 1) / cols
                ya = y0 + (y1 - y0) * r / rows
                yb = y0 + (y1 - y0) * (r + 1) / rows
                quad(white if (r + c) % 2 == 0 else black, (xa, ya, z), (xb, ya, z), (xb, yb, z), (xa, yb, z), (0, 0, nz))
    backing = box((span, y1 - y0, 0.7), (0, (y0 + y1) / 2, 0))
    lights = Mesh()
    housings = Mesh()
    for k in range(5):  # seen from both ways through the gantry
        lx = -1.6 + 0.8 * k
        housings.append(box((0.6, 0.6, 0.7), (lx, y0 - 0.35, 0.0)))
        for z in (0.36, -0.36):
            lights.append(rounded_lamp(0.36, 0.36, 0.06, (lx, y0 - 0.35, z), 10))
    return [Node("Start Gantry", [(CONCRETE, towers), (STEEL, truss), (Material("Banner Backing", (0.15, 0.15, 0.16, 1.0), 0.0, 0.8), backing)],
                 [Node("Banner", [(WHITE, white), (BLACK, black)]),
                  Node("Start Lights", [(BLACK, housings), (TAILLAMP, lights)])])]


MODELS = [("cone", cone), ("tyre-stack", tyre_stack), ("barrier", barrier), ("fence", fence), ("flag", flag),
          ("start-gantry", start_gantry)]
