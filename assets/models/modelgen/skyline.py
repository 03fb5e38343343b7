"""The levels' skyline beyond the fence, one kind a theme: blocks of flats and towers (city and
harbour), mesas and buttes of layered sandstone (canyon), clumps of trees (park), crags under snow
(mountain), and tufts of grass for the park's verges. Each is one or two textured parts, so every
copy of a kind on a level is drawn in one instanced draw a part. Each stands on the origin."""
import math
import random

from genlib.mesh import Mesh, box, icosphere, lumpy, quad, revolve
from genlib.vec import add, mul, normalize

from .materials import Material, Node
from .nature import chiselled, spherical_uv

FACADE = Material("Facade", (1.0, 1.0, 1.0, 1.0), 0.0, 0.7, texture="facade.png")
FACADE_WARM = Material("Facade Warm", (1.0, 0.86, 0.74, 1.0), 0.0, 0.7, texture="facade.png")
SANDSTONE = Material("Mesa Sandstone", (1.0, 0.64, 0.42, 1.0), 0.0, 0.9, texture="rock.png")
CRAG = Material("Crag Rock", (0.72, 0.74, 0.8, 1.0), 0.0, 0.9, texture="rock.png")
SNOW_CAP = Material("Snow Cap", (1.0, 1.0, 1.0, 1.0), 0.0, 0.6, texture="snow.png")
CANOPY = Material("Canopy", (1.0, 1.0, 1.0, 1.0), 0.0, 0.85, texture="leaves.png")
TRUNKS = Material("Trunks", (1.0, 1.0, 1.0, 1.0), 0.0, 0.9, texture="bark.png")
TUFT = Material("Grass Tuft", (0.86, 1.0, 0.8, 1.0), 0.0, 0.9, texture="grass.png", double_sided=True)

FLOOR = 3.0  # metres a storey: the facade picture holds four storeys and four bays


def facade_block(width, depth, height):
    """A block whose walls show the facade picture a storey every FLOOR metres and whose roof is
    the picture's plain corner."""
    m = box((width, height, depth), (0, height / 2, 0), tile=4 * FLOOR)
    roof = box((width + 0.6, 0.8, depth + 0.6), (0, height + 0.4, 0))
    roof.uv = [(0.01, 0.01)] * len(roof.pos)
    return m.append(roof)


def skyline_block():
    """Flats, 16 x 16 m and 12 m (four storeys) high, with a lower wing."""
    m = facade_block(16, 14, 12)
    m.append(facade_block(9, 8, 6).moved((10, 0, 2)))
    return [Node("Block", [(FACADE_WARM, m)])]


def skyline_tower():
    """An office tower, 10 x 10 m and 30 m high, set back above 24 m."""
    m = facade_block(10, 10, 24)
    m.append(facade_block(7, 7, 6).moved((0, 24, 0)))
    return [Node("Tower", [(FACADE, m)])]


def rough_revolve(profile, sides, seed, amount, tile):
    """A revolved profile whose radius wanders with the angle (broken rock rather than a lathe's
    turn), its picture repeating every `tile` metres up and round."""
    rnd = random.Random(seed)
    wobble = [1 + amount * (rnd.random() - 0.5) for _ in range(sides)]
    m = revolve([profile], sides, uv_scale=(max(1.0, 2 * math.pi * profile[0][0] / tile), tile))

    def f(p):
        a = (math.atan2(p[2], p[0]) / (2 * math.pi) * sides) % sides
        k = int(a)
        w = wobble[k % sides] + (wobble[(k + 1) % sides] - wobble[k % sides]) * (a - k)
        return (p[0] * w, p[1], p[2] * w)
    top = revolve([[(profile[-1][0], profile[-1][1]), (0.0, profile[-1][1] + 0.3)]], sides).mapped(f)
    top.uv = [(p[0] / tile, p[2] / tile) for p in top.pos]
    return m.mapped(f).append(top).flat()


def mesa():
    """A flat-topped mesa, 40 m across and 18 m high, its layers in steps."""
    profile = [(21, -1), (20, 4), (18, 6), (17.5, 11), (15.5, 13), (15, 17), (14, 18)]
    return [Node("Mesa", [(SANDSTONE, rough_revolve(profile, 13, 501, 0.28, 6.0))])]


def butte():
    """A butte, 20 m across and 34 m high: a narrow tower of rock on a scree foot."""
    profile = [(13, -1), (9, 5), (7, 8), (6.5, 26), (5.5, 31), (5, 34)]
    return [Node("Butte", [(SANDSTONE, rough_revolve(profile, 11, 503, 0.3, 6.0))])]


def crag():
    """A crag of grey rock, 30 m across and 22 m high, snow lying on its flatter faces."""
    m = chiselled(lumpy(icosphere(2), 611, 0.45, bumps=9, squash=(1, 1.1, 0.9)), 612, 9).scaled((15, 20, 13))
    low = min(p[1] for p in m.pos)
    m = spherical_uv(m.moved((0, -low - 2, 0)).flat(), 8.0)
    rock, snow = Mesh(), Mesh()
    for a, b, c in m.tris:
        part = snow if m.nrm[a][1] > 0.55 else rock
        ids = [part.vertex(m.pos[i], m.nrm[i], (m.pos[i][0] / 6, m.pos[i][2] / 6) if part is snow else m.uv[i])
               for i in (a, b, c)]
        part.tris.append(tuple(ids))
    return [Node("Crag", [(CRAG, rock), (SNOW_CAP, snow)])]


def tree_clump():
    """A copse of six broadleaf trees, about 22 m across and 13 m high."""
    rnd = random.Random(701)
    crowns, trunks = Mesh(), Mesh()
    for k in range(6):
        a, d = k * 2.4 + rnd.uniform(-0.4, 0.4), 2 + 6 * rnd.random()
        x, z, h, r = math.cos(a) * d, math.sin(a) * d, rnd.uniform(4, 6.5), rnd.uniform(3.2, 4.6)
        trunk = revolve([[(0.45, 0.0), (0.3, h + 1)]], 6, uv_scale=(1, 3.0)).moved((x, 0, z))
        trunks.append(trunk)
        ball = lumpy(icosphere(1), 710 + k, 0.4, squash=(1, 0.85, 1)).scaled((r, r, r)).moved((x, h + r * 0.6, z))
        crowns.append(ball)
    crowns = crowns.flat()
    crowns.uv = [((p[0] + p[2]) / 5, p[1] / 5) for p in crowns.pos]
    return [Node("Trees", [(TRUNKS, trunks), (CANOPY, crowns)])]


def grass_clump():
    """A tuft of long grass, 1.2 m across: crossed blades, seen from both sides."""
    m = Mesh()
    for k in range(4):
        a = math.radians(45 * k)
        d = (math.cos(a) * 0.6, 0, math.sin(a) * 0.6)
        n = normalize((-d[2], 0.4, d[0]))
        top = (0, 0.75 + 0.1 * (k % 2), 0)
        quad(m, mul(d, -1), d, add(mul(d, 0.7), top), add(mul(d, -0.7), top), n,
             uvs=((0, 0), (0.5, 0), (0.45, 0.35), (0.05, 0.35)))
    return [Node("Grass", [(TUFT, m)])]


MODELS = [("skyline-block", skyline_block), ("skyline-tower", skyline_tower), ("mesa", mesa), ("butte", butte),
          ("crag", crag), ("tree-clump", tree_clump), ("grass-clump", grass_clump)]
