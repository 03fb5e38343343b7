"""The levels' landmarks, one a level, each big enough to be known from across the course: a
windmill, a stone bridge, a barn with its silo, a canyon arch, a water tower on a mesa, a dry dam, a
lighthouse, container cranes, a ferry, a gas holder, a lit office tower, a factory chimney, a ski
lift, an observatory and a reservoir wall. Each stands on the origin facing +Z."""
import math

from genlib.mesh import Mesh, box, combine, cylinder, icosphere, lumpy, quad, revolve, tube
from genlib.vec import add, mul

from .materials import (BLACK, CONCRETE, LAMP_LIGHT, PAINT_YELLOW, RED, ROOF_GREY, ROOF_RED, STEEL, TAILLAMP,
                        WHITE, WINDOW_GLASS, WINDOW_LIT, WOOD, Material, Node)
from .nature import chiselled, spherical_uv
from .town import walls_with_windows

BRICK = Material("Brick", (0.72, 0.36, 0.26, 1.0), 0.0, 0.85, texture="concrete.png")
STONE = Material("Stone", (0.86, 0.8, 0.7, 1.0), 0.0, 0.9, texture="rock.png")
SANDSTONE = Material("Sandstone", (0.95, 0.62, 0.42, 1.0), 0.0, 0.9, texture="rock.png")
PLATE = Material("Steel Plate", (0.7, 0.72, 0.76, 1.0), 0.6, 0.45, texture="metal.png")
BLUE_PLATE = Material("Blue Plate", (0.25, 0.42, 0.7, 1.0), 0.5, 0.45, texture="metal.png")
HULL = Material("Hull", (0.14, 0.2, 0.34, 1.0), 0.3, 0.5, texture="metal.png")
GREEN_PLATE = Material("Green Plate", (0.36, 0.5, 0.4, 1.0), 0.4, 0.5, texture="metal.png")
ICE_CONCRETE = Material("Dam Concrete", (0.86, 0.88, 0.92, 1.0), 0.0, 0.85, texture="concrete.png")
SNOW_SLOPE = Material("Snow Slope", (0.94, 0.96, 1.0, 1.0), 0.0, 0.6, texture="snow.png")
SAIL = Material("Sail", (0.92, 0.9, 0.84, 1.0), 0.0, 0.9, double_sided=True)


def prism(width, depth, ridge, centre=(0, 0, 0)):
    """A gable roof: a triangular prism along X over a `width` x `depth` base at height 0."""
    m = Mesh()
    w, d = width / 2, depth / 2
    for s in (1, -1):
        quad(m, (-w, 0, s * d), (w, 0, s * d), (w, ridge, 0), (-w, ridge, 0), (0, d, s * ridge))
    for x in (w, -w):
        ids = [m.vertex(p, (1 if x > 0 else -1, 0, 0), (p[2] / 3, p[1] / 3)) for p in ((x, 0, -d), (x, 0, d), (x, ridge, 0))]
        m.tri(*ids)
    return m.moved(centre)


def tower(radius_bottom, radius_top, height, sides, tile=3.0, y0=0.0):
    return revolve([[(radius_bottom, y0), (radius_top, y0 + height)], [(radius_top, y0 + height), (0.0, y0 + height)]],
                   sides, uv_scale=(max(1.0, 2 * math.pi * radius_bottom / tile), tile))


def windmill():
    body = tower(4.2, 2.6, 16, 12)
    cap = revolve([[(3.0, 16), (2.2, 18.5), (0.0, 19.6)]], 12)
    sails = Mesh()
    hub = (0, 15.5, 3.6)
    for k in range(4):
        a = math.radians(45 + 90 * k)
        tip = add(hub, (math.cos(a) * 11, math.sin(a) * 11, 0))
        sails.append(tube(hub, tip, 0.22, 6))
        side = (-math.sin(a) * 1.8, math.cos(a) * 1.8, 0)
        p0, p1 = add(hub, mul((math.cos(a), math.sin(a), 0), 3)), tip
        quad(sails, p0, p1, add(p1, side), add(p0, side), (0, 0, 1))
    door = box((1.4, 2.4, 0.2), (0, 1.2, 4.15))
    return [Node("Windmill", [(STONE, body), (ROOF_RED, cap), (SAIL, sails), (WOOD, door)])]


def stone_bridge():
    """Three arches over a dry river bed, 60 m long and 14 m up."""
    m = Mesh()
    length, height, depth = 60.0, 14.0, 7.0
    m.append(box((length, 2.0, depth), (0, height - 1.0, 0), tile=3.0))
    m.append(box((length, 1.0, 0.6), (0, height + 0.5, depth / 2 - 0.3), tile=3.0))
    m.append(box((length, 1.0, 0.6), (0, height + 0.5, -depth / 2 + 0.3), tile=3.0))
    for x in (-30, -10, 10, 30):
        m.append(box((4.0, height - 2.0, depth), (x, (height - 2.0) / 2, 0), tile=3.0))
    # The arches' spandrels: steps of stone between the piers, rising to the deck.
    for x in (-20, 0, 20):
        for k in range(6):
            a = math.radians(15 * k)
            w = 16 * (1 - math.cos(a)) / 2 + 0.01
            y = height - 2.0 - 8 * (1 - math.sin(math.radians(90 - 15 * k)))
            for s in (-1, 1):
                m.append(box((w, 1.4, depth), (x + s * (8 - w / 2), y - 0.7, 0), tile=3.0))
    return [Node("Bridge", [(STONE, m)])]


def barn():
    walls = box((16, 7, 11), (0, 3.5, 0), tile=2.0)
    roof = prism(17, 12, 5, (0, 7, 0))
    door = box((5, 5.5, 0.2), (0, 2.75, 5.55))
    trim = combine(box((0.3, 5.5, 0.3), (2.5, 2.75, 5.7)), box((0.3, 5.5, 0.3), (-2.5, 2.75, 5.7)),
                   box((5.3, 0.3, 0.3), (0, 5.5, 5.7)))
    silo = tower(3.2, 3.2, 18, 14, y0=0.0).moved((12, 0, -2))
    dome = revolve([[(3.4, 18), (2.4, 20.2), (0.0, 21.2)]], 14).moved((12, 0, -2))
    return [Node("Barn", [(Material("Barn Red", (0.62, 0.14, 0.1, 1.0), 0.0, 0.8, texture="wood.png"), walls),
                          (ROOF_GREY, roof), (WOOD, door), (WHITE, trim), (PLATE, silo), (STEEL, dome)])]


def canyon_arch():
    """A natural arch of red rock, 46 m across and 30 m high."""
    m = Mesh()
    for k in range(13):
        a = math.pi * k / 12
        x, y = -20 * math.cos(a), 4 + 22 * math.sin(a)
        r = 5.5 - 1.8 * math.sin(a)
        blob = chiselled(lumpy(icosphere(1), 40 + k, 0.3), 60 + k, 5).scaled((r, r, r * 1.2)).moved((x, y, 0))
        m.append(blob)
    for x in (-20, 20):
        m.append(chiselled(lumpy(icosphere(1), 90 + int(x), 0.25), 95, 5).scaled((8, 6, 8)).moved((x, 2, 0)))
    return [Node("Arch", [(SANDSTONE, spherical_uv(m.flat(), 4.0))])]


def water_tower():
    """A flat-topped mesa of layered rock with a water tower on its top."""
    mesa = revolve([[(26, -1), (24, 6), (21, 10), (20, 16), (18, 17)], [(18, 17), (0.0, 17.2)]], 11,
                   uv_scale=(8, 5))
    legs = Mesh()
    for k in range(4):
        a = math.radians(45 + 90 * k)
        legs.append(tube((math.cos(a) * 6, 17, math.sin(a) * 6), (math.cos(a) * 4, 36, math.sin(a) * 4), 0.5, 6))
    tank = revolve([[(0.0, 35.5), (6.5, 36), (6.8, 44)], [(6.8, 44), (0.0, 47.5)]], 14)
    return [Node("Water Tower", [(SANDSTONE, mesa), (STEEL, legs), (Material("Tank", (0.86, 0.84, 0.78, 1.0), 0.5, 0.4,
                                                                               texture="metal.png"), tank)])]


def dam():
    """A curved concrete dam wall, 90 m across and 24 m high, with a road along its crest."""
    m = Mesh()
    for k in range(12):
        a0, a1 = math.radians(-36 + 6 * k), math.radians(-30 + 6 * k)
        seg = Mesh()
        r = 80
        p = [(r * math.sin(a), 0, r * math.cos(a) - r) for a in (a0, a1)]
        outer = [(x, 0, z + 9) for x, _, z in p]
        quad(seg, p[0], p[1], (p[1][0], 24, p[1][2]), (p[0][0], 24, p[0][2]), (0, 0, -1))
        quad(seg, (outer[1][0], 0, outer[1][2]), (outer[0][0], 0, outer[0][2]), (p[0][0], 24, p[0][2] + 3),
             (p[1][0], 24, p[1][2] + 3), (0, 0.35, 1))
        quad(seg, (p[0][0], 24, p[0][2]), (p[1][0], 24, p[1][2]), (p[1][0], 24, p[1][2] + 3), (p[0][0], 24, p[0][2] + 3),
             (0, 1, 0))
        m.append(seg)
    m.uv = [(p[0] / 6, p[1] / 6 + p[2] / 6) for p in m.pos]
    towers = combine(box((5, 30, 5), (-48, 15, -24)), box((5, 30, 5), (48, 15, -24)))
    rails = box((92, 1.1, 0.3), (0, 24.5, -12.5))
    return [Node("Dam", [(ICE_CONCRETE, m), (CONCRETE, towers), (STEEL, rails)])]


def lighthouse():
    body = tower(3.2, 2.0, 26, 14, tile=4.0)
    bands = Mesh()
    for y in (5, 13, 21):
        bands.append(revolve([[(3.3 - 1.2 * y / 26, y), (3.3 - 1.2 * (y + 3.5) / 26, y + 3.5)]], 14))
    gallery = cylinder(3.0, 0.6, 14, (0, 26.3, 0))
    lamp = cylinder(1.4, 2.4, 10, (0, 27.8, 0))
    cap = revolve([[(1.8, 29), (0.0, 31)]], 10)
    base = box((10, 3, 8), (0, 1.5, -4), tile=2.0)
    return [Node("Lighthouse", [(WHITE, combine(body, gallery)), (RED, combine(bands, cap)), (LAMP_LIGHT, lamp),
                                (CONCRETE, base)])]


def cranes():
    """Two container cranes on legs 30 m apart, their booms reaching out over the water."""
    frame, cabins = Mesh(), Mesh()
    for cx in (-14, 14):
        for x in (cx - 5, cx + 5):
            for z in (-8, 8):
                frame.append(box((1.2, 34, 1.2), (x, 17, z), tile=3.0))
        frame.append(box((12, 2.0, 2.0), (cx, 33, -8), tile=3.0))
        frame.append(box((12, 2.0, 2.0), (cx, 33, 8), tile=3.0))
        frame.append(box((3, 2.5, 70), (cx, 36, 12), tile=3.0))
        frame.append(tube((cx, 37, -8), (cx, 48, -2), 0.5, 6))
        frame.append(tube((cx, 48, -2), (cx, 37, 46), 0.35, 6))
        cabins.append(box((4, 3, 4), (cx, 32, 20)))
    colours = [Material("Container Red", (0.7, 0.16, 0.1, 1.0), 0.4, 0.5, texture="metal.png"), BLUE_PLATE, GREEN_PLATE]
    stacks = [Mesh(), Mesh(), Mesh()]
    for i in range(12):
        stacks[i % 3].append(box((2.5, 2.6, 12), (-20 + (i % 6) * 3.0 + (i // 6) * 25, 1.3 + (i // 6 % 2) * 2.6, -20),
                                 tile=2.5))
    return [Node("Cranes", [(Material("Crane Paint", (0.95, 0.6, 0.1, 1.0), 0.4, 0.5, texture="metal.png"), frame),
                            (WINDOW_GLASS, cabins)] + list(zip(colours, stacks)))]


def ferry():
    hull = Mesh()
    length, beam = 70.0, 16.0
    hull.append(box((beam, 7, length), (0, 3.5, 0), tile=3.0))
    bow = Mesh()
    quad(bow, (-beam / 2, 0, length / 2), (beam / 2, 0, length / 2), (0.0, 7, length / 2 + 12), (0.0, 7, length / 2 + 12),
         (0, 0, 1))
    quad(bow, (-beam / 2, 7, length / 2), (-beam / 2, 0, length / 2), (0.0, 7, length / 2 + 12), (0.0, 7, length / 2 + 12),
         (-1, 0, 0.5))
    quad(bow, (beam / 2, 0, length / 2), (beam / 2, 7, length / 2), (0.0, 7, length / 2 + 12), (0.0, 7, length / 2 + 12),
         (1, 0, 0.5))
    hull.append(bow)
    decks = combine(box((beam - 1, 4, length - 16), (0, 9, -4), tile=3.0), box((beam - 4, 3.5, 26), (0, 12.7, -8), tile=3.0))
    dark, lit = walls_with_windows((beam - 0.9, 3.0, length - 15.9), 7.5, (4, 16), 1, (1.5, 1.3), 901, margin=(0.6, 0.3))
    funnel = cylinder(2.2, 7, 10, (0, 17.5, -16))
    band = cylinder(2.3, 1.4, 10, (0, 19.5, -16))
    return [Node("Ferry", [(HULL, hull), (WHITE, decks), (WINDOW_GLASS, dark), (WINDOW_LIT, lit),
                           (Material("Funnel", (0.9, 0.75, 0.15, 1.0), 0.2, 0.5), funnel), (BLACK, band)])]


def gas_holder():
    """A round gas holder in its lattice frame, 36 m across and 28 m high."""
    drum = tower(16, 16, 22, 20, tile=4.0)
    frame = Mesh()
    for k in range(10):
        a = 2 * math.pi * k / 10
        x, z = 18 * math.cos(a), 18 * math.sin(a)
        frame.append(box((1.0, 28, 1.0), (x, 14, z), tile=3.0))
    for y in (9.5, 18.5, 27.5):
        ring = revolve([[(18.4, y - 0.5), (18.4, y + 0.5)], [(17.6, y + 0.5), (17.6, y - 0.5)]], 20)
        frame.append(ring)
    return [Node("Gas Holder", [(GREEN_PLATE, drum), (Material("Frame Red", (0.55, 0.16, 0.12, 1.0), 0.5, 0.5), frame)])]


def office_tower():
    """A tall glass tower, its windows lit for the evening, a red light on the mast."""
    w, h = 16.0, 64.0
    walls = box((w, h, w), (0, h / 2, 0), tile=4.0)
    crown = box((w - 4, 4, w - 4), (0, h + 2, 0), tile=4.0)
    dark, lit = walls_with_windows((w, h - 4, w), 4.0, (8, 8), 20, (1.5, 2.0), 1101, margin=(0.5, 0.4))
    mast = tube((0, h + 4, 0), (0, h + 16, 0), 0.25, 6)
    beacon = box((0.8, 0.8, 0.8), (0, h + 16.4, 0))
    return [Node("Office Tower", [(Material("Tower Glass", (0.3, 0.36, 0.44, 1.0), 0.5, 0.3, texture="concrete.png"),
                                   combine(walls, crown)), (WINDOW_GLASS, dark),
                                  (Material("Window Warm", (1.0, 0.85, 0.55, 1.0), 0.0, 0.3, emissive=(0.9, 0.7, 0.35)),
                                   lit), (STEEL, mast), (TAILLAMP, beacon)])]


def chimney():
    """A brick factory chimney 55 m high beside a saw-tooth roofed works."""
    stack = tower(3.4, 2.0, 55, 14, tile=3.0)
    bands = combine(cylinder(2.3, 1.2, 14, (0, 53, 0)), cylinder(2.9, 1.0, 14, (0, 30, 0)))
    works = box((30, 9, 18), (-20, 4.5, 0), tile=3.0)
    roofs = Mesh()
    for k in range(5):
        roofs.append(prism(18, 6, 2.5).rotated("y", 90).moved((-32 + 6 * k, 9, 0)))
    dark, lit = walls_with_windows((30, 6, 18), 1.5, (10, 6), 1, (1.8, 2.4), 1201)
    return [Node("Chimney", [(BRICK, combine(stack, works)), (BLACK, bands), (ROOF_GREY, roofs),
                             (WINDOW_GLASS, dark.moved((-20, 0, 0))), (WINDOW_LIT, lit.moved((-20, 0, 0)))])]


def ski_lift():
    """Lift towers climbing a snowy slope, a cable between them and chairs hanging from it, a hut at
    the foot."""
    towers, cable, chairs = Mesh(), Mesh(), Mesh()
    tops = []
    for k in range(5):
        z, y0 = -30 + 18 * k, 4 * k
        towers.append(box((0.8, 12, 0.8), (0, y0 + 6, z), tile=2.0))
        towers.append(box((6, 0.6, 0.6), (0, y0 + 12, z), tile=2.0))
        towers.append(box((3, 4 * k + 0.2, 3), (0, (4 * k) / 2, z), tile=2.0))
        tops.append((z, y0 + 12))
    for side in (-2.7, 2.7):
        for (z0, y0), (z1, y1) in zip(tops, tops[1:]):
            cable.append(tube((side, y0, z0), (side, y1, z1), 0.06, 4))
            for f in (0.33, 0.66):
                x, y, z = side, y0 + (y1 - y0) * f, z0 + (z1 - z0) * f
                chairs.append(tube((x, y, z), (x, y - 2.2, z), 0.04, 4))
                chairs.append(box((1.4, 0.2, 0.7), (x, y - 2.3, z)))
    hut = box((8, 4, 6), (0, 2, -38), tile=2.0)
    roof = prism(9, 7, 2.5, (0, 4, -38))
    return [Node("Ski Lift", [(STEEL, combine(towers, cable)), (RED, chairs), (WOOD, hut), (ROOF_RED, roof),
                              (SNOW_SLOPE, box((20, 1.0, 90), (0, -0.4, 6), tile=4.0).mapped(
                                  lambda p: (p[0], p[1] + max(0.0, (p[2] + 30) * 0.22) if p[1] > 0 else p[1], p[2])))])]


def observatory():
    """A white observatory dome with its shutter open, on a round stone drum, beside a radio mast."""
    drum = tower(9, 9, 8, 18, tile=3.0)
    dome = revolve([[(9.3, 8), (8.2, 12.5), (5.0, 16.2), (0.0, 17.4)]], 18)
    slit = box((2.2, 8, 0.4), (0, 13, 8.0))
    mast = Mesh()
    for y in range(0, 36, 6):
        mast.append(tube((14, y, 0), (14, y + 6, 0), 0.3, 6))
        mast.append(tube((12.5, y, -1), (15.5, y + 6, 1), 0.08, 4))
    light = box((0.8, 0.8, 0.8), (14, 36.4, 0))
    return [Node("Observatory", [(STONE, drum), (WHITE, dome), (BLACK, slit), (PLATE, mast), (TAILLAMP, light)])]


def reservoir_wall():
    """A straight reservoir wall 110 m long holding back frozen water, sluice towers on its face."""
    wall = Mesh()
    wall.append(box((110, 18, 8), (0, 9, 0), tile=4.0))
    buttress = Mesh()
    for x in range(-50, 51, 20):
        buttress.append(box((4, 18, 6), (x, 9, 6), tile=4.0))
    towers = combine(box((7, 24, 7), (-30, 12, 4), tile=4.0), box((7, 24, 7), (30, 12, 4), tile=4.0))
    roofs = combine(prism(8, 8, 3, (-30, 24, 4)), prism(8, 8, 3, (30, 24, 4)))
    ice = box((110, 0.6, 60), (0, 16.5, -34), tile=6.0)
    return [Node("Reservoir Wall", [(ICE_CONCRETE, combine(wall, buttress, towers)), (ROOF_GREY, roofs),
                                    (Material("Ice", (0.74, 0.86, 0.95, 1.0), 0.0, 0.1), ice)])]


MODELS = [("landmark-windmill", windmill), ("landmark-stone-bridge", stone_bridge), ("landmark-barn", barn),
          ("landmark-canyon-arch", canyon_arch), ("landmark-water-tower", water_tower), ("landmark-dam", dam),
          ("landmark-lighthouse", lighthouse), ("landmark-cranes", cranes), ("landmark-ferry", ferry),
          ("landmark-gas-holder", gas_holder), ("landmark-office-tower", office_tower), ("landmark-chimney", chimney),
          ("landmark-ski-lift", ski_lift), ("landmark-observatory", observatory),
          ("landmark-reservoir-wall", reservoir_wall)]
