"""The free-ride park's own landmark: a stunt tower, a red-and-white steel lattice 46 m tall with a
drop-in platform, a giant hoop standing on its top and a striped billboard between its legs, so the
park is known from anywhere inside its rim. It stands on the origin facing +Z."""
import math

from genlib.mesh import Mesh, box, combine, tube

from .materials import PAINT_YELLOW, RED, STEEL, WHITE, Material, Node

PANEL = Material("Sign Panel", (0.12, 0.16, 0.3, 1.0), 0.2, 0.6, texture="metal.png")

HEIGHT = 40.0   # the platform's floor
FOOT = 7.0      # half the distance between the legs at the ground
HEAD = 3.0      # ... and under the platform
HOOP = 9.0      # the hoop's radius


def leg_point(k, y):
    """Corner k (0..3) of the lattice at height y."""
    half = FOOT + (HEAD - FOOT) * y / HEIGHT
    sx, sz = (1, 1, -1, -1)[k], (1, -1, -1, 1)[k]
    return (sx * half, y, sz * half)


def lattice():
    """The four legs and, every 8 m, a ring of girders and a cross on each face; the girders of
    alternate bays are painted, so the tower reads red and white from afar."""
    steel, paint = Mesh(), Mesh()
    levels = [8.0 * i for i in range(6)]
    for k in range(4):
        steel.append(tube(leg_point(k, 0), leg_point(k, HEIGHT), 0.45, 6))
    for i, y in enumerate(levels):
        band = paint if i % 2 else steel
        y1 = min(y + 8, HEIGHT)
        for k in range(4):
            a, b = leg_point(k, y1), leg_point((k + 1) % 4, y1)
            band.append(tube(a, b, 0.28, 4))
            band.append(tube(leg_point(k, y), leg_point((k + 1) % 4, y1), 0.18, 4))
            band.append(tube(leg_point((k + 1) % 4, y), leg_point(k, y1), 0.18, 4))
    return steel, paint


def platform():
    floor = box((2 * HEAD + 2, 0.5, 2 * HEAD + 2), (0, HEIGHT + 0.25, 0))
    rails = Mesh()
    r = HEAD + 1
    for k in range(4):
        a, b = leg_point(k, 0), leg_point((k + 1) % 4, 0)
        p = (math.copysign(r, a[0]), HEIGHT + 1.4, math.copysign(r, a[2]))
        q = (math.copysign(r, b[0]), HEIGHT + 1.4, math.copysign(r, b[2]))
        rails.append(tube(p, q, 0.1, 4))
        rails.append(tube((p[0], HEIGHT + 0.5, p[2]), p, 0.1, 4))
    return floor, rails


def hoop():
    """A ring standing on the platform, facing +Z, built of short tubes round its circle."""
    m = Mesh()
    centre_y = HEIGHT + 0.5 + HOOP + 0.6
    steps = 24
    for k in range(steps):
        a0, a1 = 2 * math.pi * k / steps, 2 * math.pi * (k + 1) / steps
        p = (HOOP * math.cos(a0), centre_y + HOOP * math.sin(a0), 0)
        q = (HOOP * math.cos(a1), centre_y + HOOP * math.sin(a1), 0)
        m.append(tube(p, q, 0.6, 6))
    stand = combine(tube((-2.5, HEIGHT + 0.5, 0), (0, centre_y - HOOP, 0), 0.3, 4),
                    tube((2.5, HEIGHT + 0.5, 0), (0, centre_y - HOOP, 0), 0.3, 4))
    return m, stand


def billboard():
    """A board across the front legs, 12 m wide, 5 m tall and 12 m up, with yellow chevrons."""
    y, w = 14.0, 6.2
    z = FOOT + (HEAD - FOOT) * y / HEIGHT + 0.6
    board = box((2 * w, 5, 0.4), (0, y, z), tile=3.0)
    chevrons = Mesh()
    for k in range(5):
        x = -w + 1.4 + 2.35 * k
        chevrons.append(tube((x - 0.7, y + 1.6, z + 0.25), (x + 0.5, y, z + 0.25), 0.28, 4))
        chevrons.append(tube((x + 0.5, y, z + 0.25), (x - 0.7, y - 1.6, z + 0.25), 0.28, 4))
    return board, chevrons


def stunt_tower():
    steel, paint = lattice()
    floor, rails = platform()
    ring, stand = hoop()
    board, chevrons = billboard()
    return [Node("Stunt Tower", [(STEEL, combine(steel, floor, rails, stand)), (WHITE, paint), (RED, ring),
                                 (PANEL, board), (PAINT_YELLOW, chevrons)])]


MODELS = [("landmark-stunt-tower", stunt_tower)]
