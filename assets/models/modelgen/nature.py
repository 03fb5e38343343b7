"""Props of the countryside: the pine and broadleaf trees (bark and leaves pictured) and three rocks
of broken stone."""
import math
import random

from genlib.mesh import Mesh, cylinder, icosphere, lumpy, revolve, tube
from genlib.vec import dot, mul, normalize, sub

from .materials import BARK, LEAVES, LEAVES_DARK, PINE, ROCK, Node


def spherical_uv(m, tile):
    m.uv = [((math.atan2(p[2], p[0]) / (2 * math.pi) + 0.5) * 4, p[1] / tile) for p in m.pos]
    return m


def tree_pine():
    trunk = cylinder(0.16, 1.2, 7, (0, 0.6, 0), radius_top=0.1)
    crown = Mesh()
    for k, (y, r, h) in enumerate(((0.9, 1.35, 1.9), (1.9, 1.05, 1.7), (2.9, 0.72, 1.5), (3.8, 0.4, 1.1))):
        cone = revolve([[(0.0, 0.0), (r, 0.0)], [(r, 0.0), (0.0, h)]], 9, start=0.3 * k)
        crown.append(cone.moved((0, y, 0)))
    return [Node("Tree", [(BARK, spherical_uv(trunk, 1.5).flat()), (PINE, spherical_uv(crown, 1.5).flat())])]


def tree_broadleaf():
    trunk = cylinder(0.2, 2.0, 7, (0, 1.0, 0), radius_top=0.13)
    for a, tilt in ((30, 35), (200, 40)):
        branch = tube((0, 1.5, 0), (0.7 * math.cos(math.radians(a)), 2.4, 0.7 * math.sin(math.radians(a))), 0.08, 6)
        trunk.append(branch)
    crown = Mesh()
    dark = Mesh()
    blobs = ((0, 3.1, 0, 1.5, 1), (0.8, 2.7, 0.4, 1.0, 2), (-0.7, 2.6, -0.5, 1.05, 3), (0.1, 3.7, -0.3, 0.9, 4))
    for x, y, z, r, seed in blobs:
        ball = lumpy(icosphere(1), seed, 0.35, squash=(1, 0.85, 1)).scaled((r, r, r)).moved((x, y, z))
        (dark if seed % 2 == 0 else crown).append(ball)
    return [Node("Tree", [(BARK, spherical_uv(trunk, 1.5).flat()), (LEAVES, spherical_uv(crown, 2.0).flat()),
                          (LEAVES_DARK, spherical_uv(dark, 2.0).flat())])]


def chiselled(m, seed, cuts):
    """Slices a round lump with random planes so it gets the flat faces and edges of broken stone."""
    rnd = random.Random(seed)
    planes = []
    for _ in range(cuts):
        n = normalize((rnd.uniform(-1, 1), rnd.uniform(-0.6, 1), rnd.uniform(-1, 1)))
        planes.append((n, rnd.uniform(0.62, 0.85)))

    def f(p):
        for n, d in planes:
            k = dot(p, n)
            if k > d:
                p = sub(p, mul(n, k - d))
        return p

    return m.mapped(f)


def rock(seed, size, squash):
    m = chiselled(lumpy(icosphere(2), seed, 0.4, bumps=9, squash=squash), seed + 1, 7).scaled(size)
    low = min(p[1] for p in m.pos)
    m = m.moved((0, -low - 0.12 * size[1], 0)).flat()  # sunk a little into the ground
    return [Node("Rock", [(ROCK, spherical_uv(m, 1.5))])]


MODELS = [("tree-pine", tree_pine), ("tree-broadleaf", tree_broadleaf),
          ("rock-1", lambda: rock(11, (1.0, 0.7, 0.9), (1, 1, 1))),
          ("rock-2", lambda: rock(23, (1.6, 1.1, 1.2), (1.2, 0.8, 1))),
          ("rock-3", lambda: rock(37, (2.6, 1.5, 2.2), (1, 1.0, 0.8)))]
