"""Props of the town: the house, the warehouse and the office tower (with their windows, a few lit)
and the lamp post."""
import random

from genlib.mesh import Mesh, box, combine, cylinder, quad, rounded_bar, tube, tube_path
from genlib.vec import add, mul, normalize

from .materials import (LAMP_LIGHT, PAINT_YELLOW, ROOF_GREY, ROOF_RED, STEEL, TAILLAMP, WINDOW_GLASS, WINDOW_LIT,
                        Material, Node)


def windows_on_wall(m_dark, m_lit, centre, along, normal, width, height, cols, rows, w, h, seed, lit=0.25):
    """A grid of window panes on a wall (its centre, its direction `along` and its outward `normal`),
    4 cm off it so they stay clear of it in the depth buffer far away; a few of them lit for the
    evening."""
    rnd = random.Random(seed)
    up = (0.0, 1.0, 0.0)
    for r in range(rows):
        for c in range(cols):
            u = (c + 0.5) / cols * width - width / 2
            v = (r + 0.5) / rows * height - height / 2
            o = add(add(centre, mul(along, u)), add(mul(up, v), mul(normal, 0.04)))
            a = add(o, add(mul(along, -w / 2), mul(up, -h / 2)))
            b = add(o, add(mul(along, w / 2), mul(up, -h / 2)))
            cc = add(o, add(mul(along, w / 2), mul(up, h / 2)))
            d = add(o, add(mul(along, -w / 2), mul(up, h / 2)))
            quad(m_lit if rnd.random() < lit else m_dark, a, b, cc, d, normal)


def walls_with_windows(size, y0, cols, rows, win, seed, margin=(0.6, 0.5)):
    sx, sy, sz = size
    dark, lit = Mesh(), Mesh()
    sides = [((0, y0 + sy / 2, sz / 2), (1, 0, 0), (0, 0, 1), sx, cols[0]),
             ((0, y0 + sy / 2, -sz / 2), (-1, 0, 0), (0, 0, -1), sx, cols[0]),
             ((sx / 2, y0 + sy / 2, 0), (0, 0, -1), (1, 0, 0), sz, cols[1]),
             ((-sx / 2, y0 + sy / 2, 0), (0, 0, 1), (-1, 0, 0), sz, cols[1])]
    for k, (c, along, n, width, nc) in enumerate(sides):
        windows_on_wall(dark, lit, c, along, n, width - 2 * margin[0], sy - 2 * margin[1], nc, rows, win[0], win[1],
                        seed + k)
    return dark, lit


FOOTING = 2.0  # metres of wall below the ground line


def footing(width, depth):
    """The walls carried on below the ground line, so that where a slope falls away under a corner
    the building shows its wall down to the ground rather than a gap under it."""
    return box((width, FOOTING, depth), (0, -FOOTING / 2, 0), tile=2.0)


def house_tint(name, rgb):
    return Material(name, rgb + (1.0,), 0.0, 0.85, texture="concrete.png")


def building_1():
    """A small house with a gable roof and a chimney."""
    w, d, h = 7.0, 5.5, 3.0
    walls = combine(box((w, h, d), (0, h / 2, 0), tile=2.0), footing(w, d))
    ridge = 2.2
    gable = Mesh()
    for x in (w / 2, -w / 2):
        n = (1 if x > 0 else -1, 0, 0)
        a, b, c = (x, h, -d / 2), (x, h, d / 2), (x, h + ridge, 0.0)
        ids = [gable.vertex(p, n, (p[2] / 2, p[1] / 2)) for p in (a, b, c)]
        gable.tri(*ids)
    walls.append(gable)
    roof = Mesh()
    o = 0.4
    for s in (1, -1):
        quad(roof, (-w / 2 - o, h - 0.25, s * (d / 2 + o)), (w / 2 + o, h - 0.25, s * (d / 2 + o)),
             (w / 2 + o, h + ridge + 0.05, 0.0), (-w / 2 - o, h + ridge + 0.05, 0.0),
             normalize((0.0, d / 2 + o, s * (ridge + 0.3))))
    roof = combine(roof, roof.mapped(lambda p: add(p, (0, -0.12, 0)), lambda n: mul(n, -1)))
    chimney = box((0.6, 1.6, 0.6), (1.8, h + ridge - 0.2, -0.8), tile=2.0)
    dark, lit = walls_with_windows((w, h, d), 0.0, (3, 2), 1, (1.0, 1.1), 101, margin=(0.8, 0.4))
    door = Mesh()
    quad(door, (-0.45, 0.0, d / 2 + 0.04), (0.45, 0.0, d / 2 + 0.04), (0.45, 2.1, d / 2 + 0.04), (-0.45, 2.1, d / 2 + 0.04),
         (0, 0, 1))
    return [Node("Building", [(house_tint("Plaster", (0.95, 0.88, 0.72)), combine(walls, chimney)), (ROOF_RED, roof),
                              (WINDOW_GLASS, dark), (WINDOW_LIT, lit), (Material("Door", (0.4, 0.22, 0.12, 1.0), 0.0, 0.7), door)])]


def building_2():
    """A warehouse: ribbed metal walls, a shallow roof, a roller door and a band of high windows."""
    w, d, h = 16.0, 11.0, 7.0
    walls = combine(box((w, h, d), (0, h / 2, 0), tile=2.0), footing(w, d))
    roof = Mesh()
    for s in (1, -1):
        quad(roof, (-w / 2 - 0.3, h, s * (d / 2 + 0.3)), (w / 2 + 0.3, h, s * (d / 2 + 0.3)),
             (w / 2 + 0.3, h + 1.2, 0.0), (-w / 2 - 0.3, h + 1.2, 0.0), normalize((0.0, d / 2 + 0.3, s * 1.2)))
    ends = Mesh()
    for x in (w / 2, -w / 2):
        n = (1 if x > 0 else -1, 0, 0)
        ids = [ends.vertex(p, n, (p[2] / 2, p[1] / 2)) for p in ((x, h, -d / 2), (x, h, d / 2), (x, h + 1.2, 0.0))]
        ends.tri(*ids)
    walls.append(ends)
    door = box((4.5, 4.8, 0.1), (-3.0, 2.4, d / 2 + 0.05), tile=1.0)
    dark, lit = Mesh(), Mesh()
    windows_on_wall(dark, lit, (0, h - 1.3, d / 2), (1, 0, 0), (0, 0, 1), w - 2, 0.8, 8, 1, 1.4, 0.7, 201)
    windows_on_wall(dark, lit, (0, h - 1.3, -d / 2), (-1, 0, 0), (0, 0, -1), w - 2, 0.8, 8, 1, 1.4, 0.7, 202)
    stripe = Mesh()
    for z, n in ((d / 2 + 0.04, (0, 0, 1)), (-d / 2 - 0.04, (0, 0, -1))):
        quad(stripe, (-w / 2, 0.0, z), (w / 2, 0.0, z), (w / 2, 0.6, z), (-w / 2, 0.6, z), n)
    lamp = box((0.5, 0.15, 0.3), (-3.0, 5.2, d / 2 + 0.15))
    return [Node("Building", [(Material("Cladding", (0.45, 0.58, 0.72, 1.0), 0.5, 0.5, texture="metal.png"), walls),
                              (ROOF_GREY, roof), (Material("Roller Door", (0.6, 0.6, 0.62, 1.0), 0.5, 0.5,
                                                           texture="metal.png"), door),
                              (WINDOW_GLASS, dark), (WINDOW_LIT, lit), (PAINT_YELLOW, stripe), (LAMP_LIGHT, lamp)])]


def building_3():
    """An office tower: concrete floors with bands of windows, a parapet and roof plant."""
    w, d, h = 9.0, 9.0, 27.0
    walls = box((w, h, d), (0, h / 2, 0), tile=3.0)
    walls.append(box((w + 0.3, 0.6, d + 0.3), (0, h + 0.3, 0), tile=3.0))
    walls.append(box((w + 0.6, 0.5, d + 0.6), (0, 0.25, 0), tile=3.0))
    walls.append(footing(w + 0.6, d + 0.6))
    plant = box((3.0, 1.6, 2.5), (-1.5, h + 1.4, 1.0), tile=2.0)
    plant.append(cylinder(1.0, 2.2, 10, (2.2, h + 1.7, -2.0)))
    dark, lit = walls_with_windows((w, h - 3.0, d), 3.0, (6, 6), 8, (1.1, 1.7), 301, margin=(0.6, 0.4))
    lobby = Mesh()
    quad(lobby, (-2.5, 0.5, d / 2 + 0.04), (2.5, 0.5, d / 2 + 0.04), (2.5, 2.8, d / 2 + 0.04), (-2.5, 2.8, d / 2 + 0.04),
         (0, 0, 1))
    antenna = tube((2.2, h + 2.8, -2.0), (2.2, h + 6.0, -2.0), 0.06, 6)
    beacon = box((0.25, 0.25, 0.25), (2.2, h + 6.1, -2.0))
    return [Node("Building", [(house_tint("Tower Concrete", (0.82, 0.82, 0.84)), walls), (STEEL, combine(plant, antenna)),
                              (WINDOW_GLASS, combine(dark, lobby)), (WINDOW_LIT, lit), (TAILLAMP, beacon)])]


def lamp_post():
    pole = cylinder(0.09, 6.0, 8, (0, 3.0, 0), caps=False, radius_top=0.06)
    pole.append(cylinder(0.18, 0.5, 8, (0, 0.25, 0)))
    arc = [(0.0, 5.9, 0.0), (0.15, 6.25, 0.0), (0.5, 6.4, 0.0), (1.3, 6.4, 0.0)]
    pole.append(tube_path(arc, 0.05, 6))
    head = rounded_bar((0.8, 0.16, 0.32), (1.5, 6.38, 0.0), e=3, sides=10)
    lens = box((0.62, 0.02, 0.22), (1.5, 6.3, 0.0))
    return [Node("Lamp Post", [(Material("Lamp Post Paint", (0.2, 0.25, 0.28, 1.0), 0.6, 0.4), pole)],
                 [Node("Lamp", [(STEEL, head), (LAMP_LIGHT, lens)])])]


MODELS = [("building-1", building_1), ("building-2", building_2), ("building-3", building_3),
          ("lamp-post", lamp_post)]
