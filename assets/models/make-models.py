#!/usr/bin/env python3
"""Builds the game's models (the eight garage cars, their wheels and the level props) from code and
writes them as glTF 2.0 binary files (.glb) next to this script. Standard library only.

Usage: assets/models/make-models.py           rewrites every model (same bytes on every run)
       assets/models/make-models.py --check   re-reads every .glb here and checks its structure

Axes as glTF has them: +Y up, +Z the front of a model, +X its left side, metres. Props stand with
their base centre on the origin. A car's origin is its prefab's origin; a wheel is centred on its
axle, which runs along X.
"""
import json
import math
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = "../textures/"


# ---------------------------------------------------------------- vectors

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a, fallback=(0.0, 1.0, 0.0)):
    n = length(a)
    return mul(a, 1.0 / n) if n > 1e-12 else fallback


def lerp(a, b, t):
    return a + (b - a) * t


def smoothstep(e0, e1, x):
    if e1 == e0:
        return 1.0 if x >= e1 else 0.0
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def spow(v, e):
    """Signed power: keeps the sign of v."""
    return math.copysign(abs(v) ** e, v)


# ---------------------------------------------------------------- meshes

class Mesh:
    """Triangles with per-vertex position, normal and texture coordinate."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.tris = [], [], [], []

    def vertex(self, p, n, uv=(0.0, 0.0)):
        self.pos.append(tuple(p))
        self.nrm.append(normalize(n))
        self.uv.append(tuple(uv))
        return len(self.pos) - 1

    def tri(self, a, b, c):
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        g = cross(sub(pb, pa), sub(pc, pa))
        if length(g) < 1e-10:
            return  # degenerate: nothing to draw
        # Winding follows the normals: front faces are counter-clockwise, as glTF wants.
        if dot(g, add(add(self.nrm[a], self.nrm[b]), self.nrm[c])) < 0:
            b, c = c, b
        self.tris.append((a, b, c))

    def append(self, other):
        base = len(self.pos)
        self.pos += other.pos
        self.nrm += other.nrm
        self.uv += other.uv
        self.tris += [(a + base, b + base, c + base) for a, b, c in other.tris]
        return self

    def mapped(self, fp, fn=None):
        m = Mesh()
        m.pos = [tuple(fp(p)) for p in self.pos]
        m.nrm = [normalize(fn(n)) if fn else n for n in self.nrm]
        m.uv = list(self.uv)
        m.tris = list(self.tris)
        return m

    def moved(self, d):
        return self.mapped(lambda p: add(p, d))

    def scaled(self, s):
        return self.mapped(lambda p: (p[0] * s[0], p[1] * s[1], p[2] * s[2]),
                           lambda n: (n[0] / s[0], n[1] / s[1], n[2] / s[2]))

    def rotated(self, axis, degrees):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        if axis == "x":
            f = lambda p: (p[0], c * p[1] - s * p[2], s * p[1] + c * p[2])
        elif axis == "y":
            f = lambda p: (c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2])
        else:
            f = lambda p: (c * p[0] - s * p[1], s * p[0] + c * p[1], p[2])
        return self.mapped(f, f)

    def mirrored_x(self):
        m = self.mapped(lambda p: (-p[0], p[1], p[2]), lambda n: (-n[0], n[1], n[2]))
        m.tris = [(a, c, b) for a, b, c in m.tris]
        return m

    def flat(self):
        """The same triangles with a normal per face (hard edges everywhere)."""
        m = Mesh()
        for a, b, c in self.tris:
            pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
            n = normalize(cross(sub(pb, pa), sub(pc, pa)))
            i = m.vertex(pa, n, self.uv[a])
            j = m.vertex(pb, n, self.uv[b])
            k = m.vertex(pc, n, self.uv[c])
            m.tris.append((i, j, k))
        return m


def combine(*meshes):
    m = Mesh()
    for x in meshes:
        m.append(x)
    return m


def grid(P, wrap=False, flip=False, keep=None, uv=None):
    """A smooth surface through rows of points P[i][j] (rows along i, columns along j; columns wrap
    around when `wrap`). `keep(i, j)` chooses which quads (i..i+1, j..j+1) to build; normals are the
    area-weighted average of the kept faces around each point. `uv(i, j)` gives texture coordinates."""
    rows, cols = len(P), len(P[0])
    quads = []
    for i in range(rows - 1):
        for j in range(cols if wrap else cols - 1):
            if keep is None or keep(i, j):
                quads.append((i, j, (j + 1) % cols))
    acc = {}
    for i, j, j1 in quads:
        a, b, c, d = P[i][j], P[i + 1][j], P[i + 1][j1], P[i][j1]
        n = cross(sub(c, a), sub(d, b))  # du x dv over the quad's diagonals
        if flip:
            n = mul(n, -1)
        for key in ((i, j), (i + 1, j), (i + 1, j1), (i, j1)):
            acc[key] = add(acc.get(key, (0.0, 0.0, 0.0)), n)
    m = Mesh()
    index = {}

    def vid(i, j):
        if (i, j) not in index:
            index[(i, j)] = m.vertex(P[i][j], acc[(i, j)], uv(i, j) if uv else (0.0, 0.0))
        return index[(i, j)]

    for i, j, j1 in quads:
        a, b, c, d = vid(i, j), vid(i + 1, j), vid(i + 1, j1), vid(i, j1)
        m.tri(a, b, c)
        m.tri(a, c, d)
    return m


def fan(ring, centre, normal=None):
    """Closes a ring of points with triangles to a centre point (flat when `normal` is given)."""
    m = Mesh()
    if normal is None:
        normal = (0.0, 0.0, 0.0)
        for k in range(len(ring)):
            normal = add(normal, cross(sub(ring[k], centre), sub(ring[(k + 1) % len(ring)], centre)))
    c = m.vertex(centre, normal)
    ids = [m.vertex(p, normal) for p in ring]
    for k in range(len(ids)):
        m.tri(c, ids[k], ids[(k + 1) % len(ids)])
    return m


def revolve(segments, sides, uv_scale=None, start=0.0):
    """Turns a profile about the Y axis. `segments` is a list of smooth runs of (radius, y) points,
    each run from bottom/inside toward top/outside; the edges between runs are hard."""
    m = Mesh()
    for run in segments:
        P = []
        for r, y in run:
            row = []
            for s in range(sides + 1):
                a = start + 2 * math.pi * s / sides
                row.append((r * math.cos(a), y, r * math.sin(a)))
            P.append(row)
        uvf = None
        if uv_scale:
            acc_len = [0.0]
            for k in range(1, len(run)):
                acc_len.append(acc_len[-1] + math.hypot(run[k][0] - run[k - 1][0], run[k][1] - run[k - 1][1]))
            uvf = lambda i, j, acc_len=acc_len, run=run: (j / sides * uv_scale[0], acc_len[i] / uv_scale[1])
        # the closing column repeats the first one so texture coordinates can run 0..1 around
        m.append(grid(P, uv=uvf) if uvf else weld_ring(grid(P)))
    return m


def weld_ring(m):
    """Merges vertices with the same position and normal direction (the seam of a revolve)."""
    out = Mesh()
    seen = {}
    remap = []
    for p, n, uv in zip(m.pos, m.nrm, m.uv):
        key = (round(p[0], 6), round(p[1], 6), round(p[2], 6))
        if key in seen:
            k = seen[key]
            out.nrm[k] = normalize(add(out.nrm[k], n))
            remap.append(k)
        else:
            seen[key] = out.vertex(p, n, uv)
            remap.append(seen[key])
    out.tris = [(remap[a], remap[b], remap[c]) for a, b, c in m.tris]
    return out


def box(size, centre=(0, 0, 0), tile=None):
    """An axis-aligned box with flat faces; `tile` (metres per texture repeat) gives UVs."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    m = Mesh()
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    h = (hx, hy, hz)
    for n, u, v in faces:
        c = (n[0] * hx, n[1] * hy, n[2] * hz)
        du = sum(abs(u[k]) * h[k] for k in range(3))
        dv = sum(abs(v[k]) * h[k] for k in range(3))
        ids = []
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = add(add(c, mul(u, su * du)), mul(v, sv * dv))
            p = add(p, centre)
            t = (0.0, 0.0)
            if tile:
                t = ((su * du + du) / tile, (sv * dv + dv) / tile)
            ids.append(m.vertex(p, n, t))
        m.tri(ids[0], ids[1], ids[2])
        m.tri(ids[0], ids[2], ids[3])
    return m


def cylinder(radius, height, sides, centre=(0, 0, 0), axis="y", caps=True, radius_top=None):
    rt = radius if radius_top is None else radius_top
    h = height / 2
    runs = [[(radius, -h), (rt, h)]]
    if caps:
        runs = [[(0.0, -h), (radius, -h)], runs[0], [(rt, h), (0.0, h)]]
    m = revolve(runs, sides)
    if axis == "x":
        m = m.rotated("z", 90)
    elif axis == "z":
        m = m.rotated("x", 90)
    return m.moved(centre)


def tube(p0, p1, radius, sides=8, caps=False):
    """A round bar from p0 to p1."""
    d = sub(p1, p0)
    L = length(d)
    m = cylinder(radius, L, sides, caps=caps).moved((0, L / 2, 0))
    y = normalize(d)
    x = normalize(cross(y, (0, 0, 1)) if abs(y[2]) < 0.9 else cross(y, (1, 0, 0)))
    z = cross(x, y)
    f = lambda p: add(p0, add(add(mul(x, p[0]), mul(y, p[1])), mul(z, p[2])))
    g = lambda n: add(add(mul(x, n[0]), mul(y, n[1])), mul(z, n[2]))
    return m.mapped(f, g)


def tube_path(points, radius, sides=8):
    """Round bars along a polyline."""
    m = Mesh()
    for a, b in zip(points, points[1:]):
        m.append(tube(a, b, radius, sides))
    return m


def superellipse(t, e):
    """A point of the unit superellipse (|x|^e + |y|^e = 1) at parameter angle t."""
    return spow(math.cos(t), 2.0 / e), spow(math.sin(t), 2.0 / e)


def rounded_bar(size, centre, e=4.0, sides=16, along="x"):
    """A bar of rounded-rectangle section (size: length, height, depth), ends closed."""
    L, hh, hd = size[0] / 2, size[1] / 2, size[2] / 2
    ring = [superellipse(2 * math.pi * k / sides, e) for k in range(sides)]
    P = []
    xs = [-L, -L + 0.4 * hd, L - 0.4 * hd, L]
    scale = [0.6, 1.0, 1.0, 0.6]
    for x, s in zip(xs, scale):
        P.append([(x, c * hh * s, d * hd * s) for d, c in ring])
    m = grid(P, wrap=True)
    m.append(fan(P[0], (-L, 0, 0), (-1, 0, 0)))
    m.append(fan(P[-1], (L, 0, 0), (1, 0, 0)))
    if along == "z":
        m = m.rotated("y", 90)
    return m.moved(centre)


def icosphere(subdivisions):
    t = (1 + math.sqrt(5)) / 2
    verts = [normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                    (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11),
             (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        mid = {}

        def middle(a, b):
            key = (min(a, b), max(a, b))
            if key not in mid:
                verts.append(normalize(mul(add(verts[a], verts[b]), 0.5)))
                mid[key] = len(verts) - 1
            return mid[key]

        nf = []
        for a, b, c in faces:
            ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
            nf += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = nf
    m = Mesh()
    for v in verts:
        m.vertex(v, v)
    for f in faces:
        m.tri(*f)
    return m


def lumpy(m, seed, amount, bumps=7, squash=(1, 1, 1)):
    """Pushes a unit sphere in and out with a few smooth random bumps (deterministic by seed)."""
    rnd = random.Random(seed)
    dirs = [(normalize((rnd.uniform(-1, 1), rnd.uniform(-1, 1), rnd.uniform(-1, 1))), rnd.uniform(-0.35, 1))
            for _ in range(bumps)]

    def f(p):
        d = normalize(p)
        r = 1.0
        for q, w in dirs:
            r += amount * w * max(0.0, dot(d, q)) ** 3
        return (d[0] * r * squash[0], d[1] * r * squash[1], d[2] * r * squash[2])

    return m.mapped(f)


def quad(m, a, b, c, d, n=None, uvs=((0, 0), (1, 0), (1, 1), (0, 1))):
    if n is None:
        n = normalize(cross(sub(c, a), sub(d, b)))
    ids = [m.vertex(p, n, t) for p, t in zip((a, b, c, d), uvs)]
    m.tri(ids[0], ids[1], ids[2])
    m.tri(ids[0], ids[2], ids[3])


def extrude_x(profile, x0, x1, tile=None):
    """A prism along X with a convex (y, z) profile (counter-clockwise seen from +X); flat faces."""
    m = Mesh()
    k = len(profile)
    run = 0.0
    for i in range(k):
        (y0, z0), (y1, z1) = profile[i], profile[(i + 1) % k]
        seg = math.hypot(y1 - y0, z1 - z0)
        uvs = ((0, 0), (1, 0), (1, 1), (0, 1))
        if tile:
            uvs = ((x0 / tile, run / tile), (x1 / tile, run / tile), (x1 / tile, (run + seg) / tile),
                   (x0 / tile, (run + seg) / tile))
        n = normalize((0.0, z1 - z0, -(y1 - y0)))
        quad(m, (x0, y0, z0), (x1, y0, z0), (x1, y1, z1), (x0, y1, z1), n, uvs)
        run += seg
    for x, n in ((x0, (-1, 0, 0)), (x1, (1, 0, 0))):
        ring = [(x, y, z) for y, z in profile]
        cy = sum(p[1] for p in ring) / k
        cz = sum(p[2] for p in ring) / k
        cap = fan(ring, (x, cy, cz), n)
        if tile:
            cap.uv = [(p[2] / tile, p[1] / tile) for p in cap.pos]
        m.append(cap)
    return m


# ---------------------------------------------------------------- materials and nodes

class Material:
    def __init__(self, name, color, metallic=0.0, roughness=0.6, emissive=None, texture=None,
                 double_sided=False):
        self.name, self.color, self.metallic, self.roughness = name, color, metallic, roughness
        self.emissive, self.texture, self.double_sided = emissive, texture, double_sided


class Node:
    def __init__(self, name, parts=(), children=(), translation=None, rotation=None, scale=None, mesh_of=None):
        self.name = name
        self.parts = [(mat, m) for mat, m in parts if m.tris]  # (Material, Mesh): one primitive each
        self.children = list(children)
        self.translation, self.rotation, self.scale = translation, rotation, scale
        self.mesh_of = mesh_of  # another Node whose mesh this one shares


def paint(name, rgb, metallic=0.25, roughness=0.35):
    return Material(name, rgb + (1.0,), metallic, roughness)


GLASS = Material("Glass", (0.22, 0.28, 0.34, 0.6), 0.0, 0.08)
INTERIOR = Material("Interior", (0.13, 0.13, 0.15, 1.0), 0.0, 0.9)
LINER = Material("Wheel Well", (0.07, 0.07, 0.08, 1.0), 0.0, 0.95)
TRIM = Material("Trim", (0.14, 0.14, 0.15, 1.0), 0.0, 0.6)
CHROME = Material("Chrome", (0.85, 0.86, 0.88, 1.0), 1.0, 0.18)
STEEL = Material("Steel", (0.55, 0.56, 0.58, 1.0), 0.8, 0.4)
HEADLAMP = Material("Head Lamp", (1.0, 0.97, 0.85, 1.0), 0.0, 0.2, emissive=(1.0, 0.95, 0.8))
TAILLAMP = Material("Tail Lamp", (0.9, 0.05, 0.03, 1.0), 0.0, 0.3, emissive=(0.9, 0.06, 0.03))
AMBER = Material("Indicator", (1.0, 0.55, 0.05, 1.0), 0.0, 0.3, emissive=(0.8, 0.4, 0.02))
RUBBER = Material("Rubber", (0.13, 0.13, 0.14, 1.0), 0.0, 0.9)


# ---------------------------------------------------------------- glTF 2.0 binary

FLOAT, USHORT, UINT = 5126, 5123, 5125


def linear(c):
    """The script picks colours as they show on screen (sRGB); glTF's colour factors are linear."""
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


class GlbWriter:
    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": "Stunt Rings assets/models/make-models.py"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": [{"byteLength": 0}]}
        self.bin = bytearray()
        self.materials = {}
        self.images = {}
        self.mesh_index = {}

    def view(self, data, target):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["bufferViews"].append({"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data),
                                        "target": target})
        self.bin += data
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind):
        flat = [f32(round(c, 6)) for v in values for c in v]
        data = struct.pack("<%df" % len(flat), *flat)
        acc = {"bufferView": self.view(data, 34962), "componentType": FLOAT, "count": len(values), "type": kind}
        if kind == "VEC3":
            acc["min"] = [min(flat[k::3]) for k in range(3)]
            acc["max"] = [max(flat[k::3]) for k in range(3)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def indices(self, tris, count):
        flat = [i for t in tris for i in t]
        small = count < 65536
        data = struct.pack("<%d%s" % (len(flat), "H" if small else "I"), *flat)
        self.doc["accessors"].append({"bufferView": self.view(data, 34963), "componentType": USHORT if small else UINT,
                                      "count": len(flat), "type": "SCALAR"})
        return len(self.doc["accessors"]) - 1

    def texture(self, file):
        if file not in self.images:
            doc = self.doc
            doc.setdefault("samplers", [{"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}])
            doc.setdefault("images", []).append({"uri": TEXTURES + file})
            doc.setdefault("textures", []).append({"sampler": 0, "source": len(doc["images"]) - 1})
            self.images[file] = len(doc["textures"]) - 1
        return self.images[file]

    def material(self, mat):
        if mat.name in self.materials:
            return self.materials[mat.name]
        pbr = {"baseColorFactor": [round(linear(c), 4) for c in mat.color[:3]] + [mat.color[3]],
               "metallicFactor": mat.metallic,
               "roughnessFactor": mat.roughness}
        if mat.texture:
            pbr["baseColorTexture"] = {"index": self.texture(mat.texture)}
        m = {"name": mat.name, "pbrMetallicRoughness": pbr}
        if mat.emissive:
            m["emissiveFactor"] = [round(linear(c), 4) for c in mat.emissive]
        if mat.color[3] < 1.0:
            m["alphaMode"] = "BLEND"
        if mat.double_sided:
            m["doubleSided"] = True
        self.doc["materials"].append(m)
        self.materials[mat.name] = len(self.doc["materials"]) - 1
        return self.materials[mat.name]

    def mesh(self, node):
        prims = []
        for mat, m in node.parts:
            attrs = {"POSITION": self.accessor(m.pos, "VEC3"), "NORMAL": self.accessor(m.nrm, "VEC3")}
            if mat.texture:
                attrs["TEXCOORD_0"] = self.accessor(m.uv, "VEC2")
            prims.append({"attributes": attrs, "indices": self.indices(m.tris, len(m.pos)),
                          "material": self.material(mat), "mode": 4})
        self.doc["meshes"].append({"name": node.name, "primitives": prims})
        return len(self.doc["meshes"]) - 1

    def node(self, node):
        n = {"name": node.name}
        index = len(self.doc["nodes"])
        self.doc["nodes"].append(n)
        if node.translation:
            n["translation"] = [round(c, 6) for c in node.translation]
        if node.rotation:
            n["rotation"] = [round(c, 7) for c in node.rotation]
        if node.scale:
            n["scale"] = [round(c, 6) for c in node.scale]
        if node.mesh_of is not None:
            n["mesh"] = self.mesh_index[id(node.mesh_of)]
        elif node.parts:
            n["mesh"] = self.mesh(node)
            self.mesh_index[id(node)] = n["mesh"]
        if node.children:
            n["children"] = [self.node(c) for c in node.children]
        return index

    def write(self, path, roots):
        with open(path, "wb") as f:
            f.write(self.encode(roots))

    def encode(self, roots):
        self.doc["scenes"][0]["nodes"] = [self.node(r) for r in roots]
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"][0]["byteLength"] = len(self.bin)
        js = json.dumps(self.doc, separators=(",", ":")).encode()
        js += b" " * (-len(js) % 4)
        total = 12 + 8 + len(js) + 8 + len(self.bin)
        out = struct.pack("<III", 0x46546C67, 2, total)
        out += struct.pack("<II", len(js), 0x4E4F534A) + js
        out += struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        return out


def triangles(nodes):
    return sum(len(m.tris) for n in nodes for _, m in n.parts) + sum(triangles(n.children) for n in nodes)


def save(name, roots):
    path = os.path.join(HERE, name + ".glb")
    GlbWriter().write(path, roots)
    print("%-22s %5d triangles" % (name + ".glb", triangles(roots)))


# ---------------------------------------------------------------- checking

COMPONENT_SIZE = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
TYPE_WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


def read_glb(path):
    """Returns (json document, binary chunk) of a .glb file; raises ValueError on a broken file."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 20:
        raise ValueError("too short for a header")
    magic, version, total = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2:
        raise ValueError("not a glTF 2.0 binary")
    if total != len(data):
        raise ValueError("header length %d, file %d bytes" % (total, len(data)))
    jlen, jtype = struct.unpack_from("<II", data, 12)
    if jtype != 0x4E4F534A or jlen % 4 or 20 + jlen > total:
        raise ValueError("bad JSON chunk")
    doc = json.loads(data[20:20 + jlen])
    binary = b""
    off = 20 + jlen
    if off < total:
        blen, btype = struct.unpack_from("<II", data, off)
        if btype != 0x004E4942 or blen % 4 or off + 8 + blen != total:
            raise ValueError("bad BIN chunk")
        binary = data[off + 8:off + 8 + blen]
    return doc, binary


def accessor_values(doc, binary, index):
    acc = doc["accessors"][index]
    view = doc["bufferViews"][acc["bufferView"]]
    size = COMPONENT_SIZE[acc["componentType"]]
    width = TYPE_WIDTH[acc["type"]]
    stride = view.get("byteStride", size * width)
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    if start % size:
        raise ValueError("accessor %d misaligned" % index)
    end = start + stride * (acc["count"] - 1) + size * width
    if end > view.get("byteOffset", 0) + view["byteLength"]:
        raise ValueError("accessor %d runs past its buffer view" % index)
    fmt = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}[acc["componentType"]]
    return [struct.unpack_from("<%d%s" % (width, fmt), binary, start + k * stride) for k in range(acc["count"])]


def check_file(path):
    doc, binary = read_glb(path)
    problems = []
    if doc.get("asset", {}).get("version") != "2.0":
        problems.append("asset.version is not 2.0")
    if len(doc["buffers"]) != 1 or doc["buffers"][0]["byteLength"] > len(binary):
        problems.append("buffer length does not fit the BIN chunk")
    for k, v in enumerate(doc["bufferViews"]):
        if v.get("byteOffset", 0) % 4:
            problems.append("bufferView %d not 4-byte aligned" % k)
        if v.get("byteOffset", 0) + v["byteLength"] > doc["buffers"][0]["byteLength"]:
            problems.append("bufferView %d past the buffer" % k)
    tris = 0
    for mi, mesh in enumerate(doc["meshes"]):
        for prim in mesh["primitives"]:
            if prim.get("mode", 4) != 4:
                problems.append("mesh %d: not triangles" % mi)
            attrs = prim["attributes"]
            for need in ("POSITION", "NORMAL"):
                if need not in attrs:
                    problems.append("mesh %d: no %s" % (mi, need))
            acc = doc["accessors"][attrs["POSITION"]]
            pos = accessor_values(doc, binary, attrs["POSITION"])
            lo = [min(p[k] for p in pos) for k in range(3)]
            hi = [max(p[k] for p in pos) for k in range(3)]
            if acc.get("min") != lo or acc.get("max") != hi:
                problems.append("mesh %d: POSITION min/max do not match the data" % mi)
            for name in attrs:
                a = doc["accessors"][attrs[name]]
                if a["count"] != len(pos):
                    problems.append("mesh %d: %s count differs from POSITION" % (mi, name))
                vals = accessor_values(doc, binary, attrs[name])
                if name == "NORMAL" and any(abs(dot(n, n) - 1) > 1e-3 for n in vals):
                    problems.append("mesh %d: normals not unit length" % mi)
            ia = doc["accessors"][prim["indices"]]
            if ia["componentType"] not in (USHORT, UINT) or ia["count"] % 3:
                problems.append("mesh %d: bad index accessor" % mi)
            idx = accessor_values(doc, binary, prim["indices"])
            if max(i[0] for i in idx) >= len(pos):
                problems.append("mesh %d: index out of range" % mi)
            mat = prim.get("material")
            if mat is None or mat >= len(doc["materials"]):
                problems.append("mesh %d: no material" % mi)
            elif "baseColorTexture" in doc["materials"][mat]["pbrMetallicRoughness"] and "TEXCOORD_0" not in attrs:
                problems.append("mesh %d: textured without TEXCOORD_0" % mi)
            tris += ia["count"] // 3
    for k, n in enumerate(doc["nodes"]):
        if not n.get("name"):
            problems.append("node %d has no name" % k)
        if n.get("mesh", 0) >= len(doc["meshes"]) or any(c >= len(doc["nodes"]) for c in n.get("children", [])):
            problems.append("node %d refers past the arrays" % k)
    for img in doc.get("images", []):
        if not os.path.exists(os.path.join(os.path.dirname(path), img["uri"])):
            problems.append("image %s missing" % img["uri"])
    return tris, problems


def node_names(doc):
    return {n["name"] for n in doc["nodes"]}


def check_all():
    failed = 0
    for file in sorted(os.listdir(HERE)):
        if not file.endswith(".glb"):
            continue
        path = os.path.join(HERE, file)
        try:
            tris, problems = check_file(path)
            doc, _ = read_glb(path)
            need = set()
            if file.startswith("car-"):
                need = {"Body", "Windows", "Lamps Front", "Lamps Rear", "Bumpers"}
            elif file.startswith("wheel-"):
                need = {"Tyre", "Rim"}
            for name in sorted(need - node_names(doc)):
                problems.append("no node named %r" % name)
        except (ValueError, KeyError, IndexError, struct.error) as e:
            tris, problems = 0, [str(e)]
        failed += bool(problems)
        total = ""
        wheel = os.path.join(HERE, "wheel-" + file[4:])
        if file.startswith("car-") and os.path.exists(wheel):
            total = "(%d with four wheels)" % (tris + 4 * check_file(wheel)[0])
        print("%-22s %5d triangles %-22s %s" % (file, tris, total, "; ".join(problems) or "ok"))
    return failed


# ---------------------------------------------------------------- cars

def interp_keys(keys, u):
    """Cosine blend between (u, values...) keys: flat at every key, so the profile never overshoots."""
    if u <= keys[0][0]:
        return keys[0][1:]
    for a, b in zip(keys, keys[1:]):
        if u <= b[0]:
            t = (u - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 1.0
            t = 0.5 - 0.5 * math.cos(math.pi * t)
            return tuple(lerp(x, y, t) for x, y in zip(a[1:], b[1:]))
    return keys[-1][1:]


class Car:
    """A car body: a shell lofted along Z through rounded cross-sections, wheel arches cut into its
    sides and flared over the wheels, a greenhouse lofted upward from the belt line, and helpers that
    find the shell's surface for lamps, bumpers and details."""

    RING = 20      # points around a body cross-section (a multiple of 4)
    CABIN_RING = 32

    def __init__(self, design):
        self.design = design
        (bx, by, bz), (sx, sy, sz) = design["body"]
        self.z0, self.z1 = bz - sz / 2, bz + sz / 2
        self.keys = design["profile"]          # (u along the length rear->front, top, bottom, half width)
        self.exponent = design.get("exponent", 3.2)
        x, y, z, r, w = design["wheels"]
        self.wheel_x = x + design.get("wheel_offset", 0.0)   # the tyre is drawn centred on the Wheel object
        self.wheels = [(self.wheel_x, y, zz, r, w) for zz in (z, -z)]
        self.radius, self.width = r, w
        self.arches = design.get("arches", True)

    # -- the shell before the arches
    def section(self, z):
        u = (z - self.z0) / (self.z1 - self.z0)
        top, bottom, hw = interp_keys(self.keys, u)
        for end, (span, rh, rw), lift in ((self.z1 - z, self.design.get("nose", (0.3, 0.3, 0.15)),
                                           self.design.get("nose_lift", 0.0)),
                                          (z - self.z0, self.design.get("tail", (0.2, 0.25, 0.1)), 0.0)):
            if end < span:
                d = max(0.0, end / span)
                f = math.sqrt(max(0.0, 1 - (1 - d) ** 2))
                mid, h = (top + bottom) / 2, (top - bottom) / 2
                h *= 1 - rh * (1 - f)
                mid += lift * (1 - f)
                top, bottom = mid + h, mid - h
                hw *= 1 - rw * (1 - f)
        return top, bottom, hw

    def stations(self):
        zs = set()
        n = int((self.z1 - self.z0) / 0.3) + 1
        for k in range(n + 1):
            zs.add(self.z0 + (self.z1 - self.z0) * k / n)
        nose, tail = self.design.get("nose", (0.3,))[0], self.design.get("tail", (0.2,))[0]
        for d in (0.0, 0.04, 0.12, 0.25, 0.45, 0.7):
            zs.add(self.z1 - d * nose)
            zs.add(self.z0 + d * tail)
        for z in self.design.get("stations", ()):
            zs.add(z)
        if self.arches:
            for _, _, zw, r, _ in self.wheels:
                ra = r + 0.05 + 0.08
                for k in range(-4, 5):
                    zs.add(zw + ra * k / 4)
        out = []
        for z in sorted(zs):
            if self.z0 - 1e-9 <= z <= self.z1 + 1e-9 and (not out or z - out[-1] > 0.025):
                out.append(z)
        if out[-1] < self.z1 - 1e-9:
            out[-1] = self.z1
        return out

    def ring_point(self, z, t):
        top, bottom, hw = self.section(z)
        c, s = superellipse(t, self.exponent)
        mid, h = (top + bottom) / 2, (top - bottom) / 2
        x = hw * c * (1 - self.design.get("tumblehome", 0.08) * max(0.0, s))
        return x, mid + h * s, s, (top, bottom, mid, h)

    def shell(self):
        """Returns (body mesh, wheel-well mesh) of the lofted shell. Over each wheel the side of the
        shell is squeezed up above the arch line (nothing folds: every point keeps its order) and
        its top is raised into a flared fender where the wheel would come through."""
        zs = self.stations()
        P, moved = [], []
        for z in zs:
            row, mrow = [], []
            for j in range(self.RING):
                t = -math.pi / 2 + 2 * math.pi * j / self.RING
                x, y, s, (top, bottom, mid, h) = self.ring_point(z, t)
                was_moved = False
                for xw, yw, zw, r, w in (self.wheels if self.arches else ()):
                    dz = z - zw
                    xcut = xw - w / 2 - 0.035
                    ra, rb = r + 0.05, r + 0.13
                    ax = abs(x)
                    Y = top
                    if abs(dz) < rb:  # fender over the wheel
                        ft = yw + math.sqrt(rb * rb - dz * dz)
                        if ft > top:
                            ow = smoothstep(xcut - 0.22, xcut - 0.02, ax)
                            Y = top + (ft - top) * ow
                            if s > 0:
                                y += (ft - top) * ow * s
                    if abs(dz) < ra and ax > xcut:
                        ya = yw + math.sqrt(ra * ra - dz * dz)
                        if Y > ya + 0.02 and y < Y:
                            y = ya + (y - bottom) * (Y - ya) / (Y - bottom)
                            was_moved = True
                    if ax > xcut - 0.02 and abs(dz) < rb + 0.1:  # a small flare round the arch
                        dist = math.hypot(y - yw, dz) - ra
                        if dist >= 0:
                            flare = 0.035 * max(0.0, 1 - dist / 0.12) * smoothstep(xcut - 0.02, xcut + 0.05, ax)
                            x = math.copysign(ax + flare, x)
                row.append((x, y, z))
                mrow.append(was_moved)
            P.append(row)
            moved.append(mrow)
        M = self.RING

        def liner(i, j):
            corners = [(i, j), (i + 1, j), (i + 1, (j + 1) % M), (i, (j + 1) % M)]
            if not any(moved[a][b] for a, b in corners):
                return False
            pa, pb, pc, pd = [P[a][b] for a, b in corners]
            n = cross(sub(pd, pb), sub(pc, pa))  # outward, as the shell is built
            if normalize(n)[1] > 0.2:
                return False
            cy = (pa[1] + pb[1] + pc[1] + pd[1]) / 4
            cz = (pa[2] + pb[2] + pc[2] + pd[2]) / 4
            return any(math.hypot(cy - yw, cz - zw) < r + 0.06 for _, yw, zw, r, _ in self.wheels)

        body = grid(P, wrap=True, flip=True, keep=lambda i, j: not liner(i, j))
        well = grid(P, wrap=True, flip=True, keep=liner).flat()
        body.append(fan(P[0], (0.0, sum(p[1] for p in P[0]) / M, zs[0]), (0, 0, -1)))
        body.append(fan(P[-1], (0.0, sum(p[1] for p in P[-1]) / M, zs[-1]), (0, 0, 1)))
        self.rows = P
        self.zs = zs
        return body, well

    # -- surface look-ups on the shell as built
    def top_y(self, z, x):
        """Height of the shell's upper surface at (x, z), from the built rows."""
        i = max(0, min(len(self.zs) - 2, next((k for k in range(len(self.zs) - 1) if self.zs[k + 1] >= z), 0)))
        t = (z - self.zs[i]) / (self.zs[i + 1] - self.zs[i])
        return lerp(self._row_top(self.rows[i], x), self._row_top(self.rows[i + 1], x), max(0, min(1, t)))

    def _row_top(self, row, x):
        M = self.RING
        upper = [row[j] for j in range(M // 4, 3 * M // 4 + 1)]  # from +x over the top to -x
        for a, b in zip(upper, upper[1:]):
            if (a[0] - x) * (b[0] - x) <= 0 and a[0] != b[0]:
                return lerp(a[1], b[1], (x - a[0]) / (b[0] - a[0]))
        return max(p[1] for p in upper)

    def side_x(self, z, y):
        """X of the shell's +X side at height y, at the built station nearest to z."""
        i = min(range(len(self.zs)), key=lambda k: abs(self.zs[k] - z))
        side = [self.rows[i][j] for j in range(0, self.RING // 2 + 1)]  # bottom, round +X, to the top
        for a, b in zip(side, side[1:]):
            if (a[1] - y) * (b[1] - y) <= 0 and a[1] != b[1]:
                return lerp(a[0], b[0], (y - a[1]) / (b[1] - a[1]))
        return max(p[0] for p in side)

    def half_width(self, z):
        return self.section(z)[2]

    def end_z(self, x, y, front=True):
        """Z of the shell's surface at the nose (front) or tail, at height y and side offset x."""
        zs = self.zs if not front else list(reversed(self.zs))
        prev = None
        for z in zs:
            top, bottom, hw = self.section(z)
            mid, h = (top + bottom) / 2, (top - bottom) / 2
            inside = (abs(x) / hw) ** self.exponent + (abs(y - mid) / h) ** self.exponent if h > 0 else 9
            if inside <= 1:
                if prev is None:
                    return z
                pz, pv = prev
                return lerp(pz, z, (pv - 1) / (pv - inside)) if pv != inside else z
            prev = (z, inside)
        return 0.0

    def ribbon(self, xs, z_from, z_to, lift=0.006):
        """A strip lying on the shell's top between z_from and z_to, across the offsets xs."""
        zs = [z for z in self.zs if z_from <= z <= z_to]
        P = [[(x, self.top_y(z, x) + lift, z) for x in xs] for z in zs]
        return grid(P) if len(P) > 1 else Mesh()

    # -- greenhouse
    def greenhouse(self, g):
        """Cabin shell, the dark inside behind the glass, and the glass, lofted up from the belt."""
        belt, roof = g["belt"], g["roof"]
        (b0, b1), (t0, t1) = g["bottom"], g["top"]
        hwb, hwt = g["width"]
        e = g.get("exponent", 5.0)
        M = self.CABIN_RING

        def dims(y, inset=0.0):
            f = max(0.0, min(1.0, (y - belt) / (roof - belt)))
            z0, z1, hw = lerp(b0, t0, f) + inset, lerp(b1, t1, f) - inset, lerp(hwb, hwt, f) - inset
            return (z0 + z1) / 2, (z1 - z0) / 2, hw

        def rect(y, inset=0.0):
            cz, hl, hw = dims(y, inset)
            return [(x, y, cz + z) for x, z in rounded_ring(hw, hl, e, M)]

        ys = [belt - 0.06, belt + 0.035, roof - 0.05, roof, roof + 0.02]
        P = [rect(ys[0]), rect(ys[1]), rect(ys[2]), rect(roof), rect(roof, 0.09)]
        P[-1] = [(x, ys[-1], z) for x, _, z in P[-1]]
        fa, ra, pillar = g.get("front", 40), g.get("rear", 35), g.get("pillar", 10)

        def glass(j):
            a, b = P[1][j], P[1][(j + 1) % M]
            phi = math.degrees(math.atan2(-(b[0] - a[0]), b[2] - a[2])) % 360  # outward normal in x-z
            if abs(phi - 90) < fa or (ra > 0 and abs(phi - 270) < ra):
                return True
            side = min(phi, abs(phi - 180), 360 - phi)  # angle off the +-X axis
            forward = phi < 180
            return side < 90 - (fa if forward else ra) - pillar

        is_glass = lambda i, j: i == 1 and glass(j)
        shell = grid(P, wrap=True, keep=lambda i, j: not is_glass(i, j))
        shell.append(fan(P[-1], (0.0, roof + 0.026, (t0 + t1) / 2), (0, 1, 0)))
        if g.get("b_pillar") is not None:  # a door pillar laid over the side glass
            bz = g["b_pillar"]
            post = Mesh()
            y1, y2 = ys[1], ys[2]
            x1, x2 = dims(y1)[2] + 0.014, dims(y2)[2] + 0.014
            quad(post, (x1, y1, bz - 0.06), (x2, y2, bz - 0.06), (x2, y2, bz + 0.06), (x1, y1, bz + 0.06))
            shell.append(mirror_pair(post))
        inside = grid(P, wrap=True, keep=is_glass)
        pane = inside.mapped(lambda p: p)
        pane.pos = [add(p, mul(n, 0.008)) for p, n in zip(pane.pos, pane.nrm)]
        self.cabin = g
        return shell, inside, pane


def rounded_ring(hw, hl, e, M, weight=0.5):
    """M points (M a multiple of 4) counter-clockwise round a superellipse of half sizes hw (x) and
    hl (z), from +X toward +Z, spaced by a mix of arc length and turning so that flat sides and
    round corners both get points; symmetric about both axes."""
    dense = [superellipse(0.5 * math.pi * k / 240, e) for k in range(241)]
    dense = [(hw * c, hl * s) for c, s in dense]
    arc, turn = [0.0], [0.0]
    prev = None
    for a, b in zip(dense, dense[1:]):
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        arc.append(arc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        turn.append(turn[-1] + (abs(ang - prev) if prev is not None else 0.0))
        prev = ang
    measure = [weight * s / arc[-1] + (1 - weight) * t / max(turn[-1], 1e-9) for s, t in zip(arc, turn)]
    q = M // 4
    quarter = []
    k = 0
    for n in range(q):
        target = (n + 0.5) / q
        while measure[k + 1] < target:
            k += 1
        f = (target - measure[k]) / (measure[k + 1] - measure[k])
        quarter.append((lerp(dense[k][0], dense[k + 1][0], f), lerp(dense[k][1], dense[k + 1][1], f)))
    return (quarter + [(-x, z) for x, z in reversed(quarter)] + [(-x, -z) for x, z in quarter]
            + [(x, -z) for x, z in reversed(quarter)])


def rounded_lamp(w, h, depth, centre, sides=10):
    """A lamp lens: a short rounded cylinder facing +Z, w wide and h high."""
    m = cylinder(0.5, depth, sides, axis="z")
    return m.scaled((w, h, 1.0)).moved(centre)


def sweep_xz(path, y, hh, hd, e=4.0, sides=8, caps=True):
    """A bar of rounded section (hh high, hd deep, half sizes) following a path of (x, z) points."""
    P = []
    for k, (x, z) in enumerate(path):
        a = path[max(0, k - 1)]
        b = path[min(len(path) - 1, k + 1)]
        T = normalize((b[0] - a[0], 0.0, b[1] - a[1]))
        N = (T[2], 0.0, -T[0])
        row = []
        for j in range(sides):
            c, s = superellipse(2 * math.pi * j / sides, e)
            row.append((x + N[0] * c * hd, y + s * hh, z + N[2] * c * hd))
        P.append(row)
    m = grid(P, wrap=True, flip=True)
    if caps:
        for row, k in ((P[0], 0), (P[-1], -1)):
            cx = sum(p[0] for p in row) / sides
            cz = sum(p[2] for p in row) / sides
            d = normalize(sub((cx, y, cz), (path[1 if k == 0 else -2][0], y, path[1 if k == 0 else -2][1])))
            m.append(fan(row, (cx, y, cz), d))
    return m


def mirror_pair(m):
    """A part on the +X side and its mirror image on the -X side."""
    return combine(m, m.mirrored_x())


def bumper(car, front, y, hh, hd, inset=0.02, span=0.92):
    hw = car.half_width(car.z1 - 0.3 if front else car.z0 + 0.3) * span
    path = []
    n = 8
    for k in range(n + 1):
        x = -hw + 2 * hw * k / n
        z = car.end_z(x * 0.97, y, front)
        path.append((x, z + (hd - inset if front else -(hd - inset))))
    # the ends wrap back along the sides a little
    e0, e1 = path[0], path[-1]
    back = -0.18 if front else 0.18
    path = [(e0[0] + 0.03, e0[1] + back)] + path + [(e1[0] - 0.03, e1[1] + back)]
    return sweep_xz(path, y, hh, hd)


def grille_on(car, y, half_width, half_height):
    """A grille following the curve of the nose at height y."""
    path = [(x, car.end_z(x, y) + 0.008) for x in (half_width * (k / 4 - 1) for k in range(9))]
    return sweep_xz(path, y, half_height, 0.02, e=6)


def wing(span, chord, thick, centre, plates=True):
    """A rear wing: an airfoil-like prism across the car, with end plates."""
    x0, x1 = -span / 2, span / 2
    cy, cz = centre[1], centre[2]
    prof = [(cy - thick * 0.3, cz + chord / 2), (cy - thick * 0.5, cz), (cy - thick * 0.2, cz - chord / 2),
            (cy + thick * 0.6, cz - chord / 2), (cy + thick * 0.5, cz), (cy + thick * 0.2, cz + chord / 2)]
    m = extrude_x(list(reversed(prof)), x0, x1)
    if plates:
        for x in (x0, x1):
            m.append(box((0.02, thick * 4, chord * 1.1), (x, cy + thick * 0.5, cz)))
    return m


def exhaust(x, y, z, r, length=0.22):
    pipe = cylinder(r, length, 10, (x, y, z), axis="z", caps=False)
    inner = fan([(x + r * 0.8 * math.cos(a), y + r * 0.8 * math.sin(a), z - length / 2 + 0.02)
                 for a in (2 * math.pi * k / 10 for k in range(10))], (x, y, z - length / 2 + 0.02), (0, 0, -1))
    return pipe, inner


def build_car(design):
    car = Car(design)
    paint_mat = paint(design["name"].title() + " Paint", design["color"], *design.get("finish", (0.3, 0.35)))
    accent = paint(design["name"].title() + " Accent", design["accent"], 0.1, 0.45)
    body, well = car.shell()
    body_children = []
    g = design.get("cabin_shape")
    glass_parts = []
    if g:
        shell, inside, pane = car.greenhouse(g)
        body_children.append(Node("Cabin", [(paint_mat if not g.get("roof_accent") else accent, shell),
                                            (INTERIOR, inside)]))
        glass_parts.append(pane)
    stripes = design.get("stripes")
    if stripes:
        xs_list, z_from, z_to = stripes
        strip = Mesh()
        for xs in xs_list:
            strip.append(ribbon_with_roof(car, xs, z_from, z_to))
        body_children.append(Node("Stripe", [(accent, strip)]))
    parts = {"lamps front": Mesh(), "lamps rear": Mesh(), "indicators": Mesh(), "bumpers": Mesh(),
             "trim": Mesh(), "chrome": Mesh(), "glass": Mesh(), "extra": []}
    for lx, ly, lw, lh in design["head_lamps"]:
        z = car.end_z(lx, ly, True)
        parts["lamps front"].append(mirror_pair(rounded_lamp(lw, lh, 0.08, (lx, ly, z - 0.025))))
    lx, ly, lw, lh = design["head_lamps"][0]
    ix = lx + lw / 2 + 0.06
    if ix < car.half_width(car.z1 - 0.15) * 0.9:  # amber indicators outboard of the head lamps
        parts["indicators"].append(mirror_pair(rounded_lamp(0.07, 0.06, 0.06, (ix, ly, car.end_z(ix, ly) - 0.02), 8)))
    for lx, ly, lw, lh in design["tail_lamps"]:
        z = car.end_z(lx, ly, False)
        parts["lamps rear"].append(mirror_pair(rounded_lamp(lw, lh, 0.08, (lx, ly, z + 0.025))))
    for front, y, hh, hd in design["bumpers"]:
        parts["bumpers"].append(bumper(car, front, y, hh, hd))
    design["details"](car, parts, body_children, paint_mat, accent)
    if parts["trim"].tris or parts["chrome"].tris:
        body_children.append(Node("Trim", [(TRIM, parts["trim"]), (CHROME, parts["chrome"])]))
    body_children += parts["extra"]
    bumper_mat = design.get("bumper_material", TRIM)
    return [Node("Body", [(paint_mat, body), (LINER, well)], body_children),
            Node("Windows", [(GLASS, combine(*glass_parts, parts["glass"]))]),
            Node("Lamps Front", [(HEADLAMP, parts["lamps front"]), (AMBER, parts["indicators"])],
                 parts.get("extra_front", [])),
            Node("Lamps Rear", [(TAILLAMP, parts["lamps rear"])], parts.get("extra_rear", [])),
            Node("Bumpers", [(bumper_mat, parts["bumpers"])])]


def ribbon_with_roof(car, xs, z_from, z_to):
    m = car.ribbon(xs, z_from, z_to)
    g = car.cabin if hasattr(car, "cabin") else None
    if g and car.design.get("roof_stripe", True):
        (t0, t1) = g["top"]
        zs = [t0 + 0.1 + (t1 - t0 - 0.2) * k / 6 for k in range(7)]
        y = g["roof"] + 0.027
        P = [[(x, y, z) for x in xs] for z in zs]
        m.append(grid(P))
    return m


# ---------------------------------------------------------------- wheels

def tyre_mesh(R, W, rim_ratio=0.62, knobs=0, sides=None):
    """A rounded tyre about the Y axis (turned to X later): sidewalls, shoulders and a tread with a
    groove band; `knobs` > 0 cuts that many blocks around the tread."""
    Rr = R * rim_ratio
    h = W / 2
    g = min(0.018, R * 0.05)
    sides = sides or (12 if knobs else 16)
    wall = [(Rr, -h * 0.82), (lerp(Rr, R, 0.6), -h), (R * 0.97, -h * 0.9)]
    tread = [(R * 0.97, -h * 0.9), (R, -h * 0.62), (R, -h * 0.2), (R - g, -h * 0.13), (R - g, h * 0.13),
             (R, h * 0.2), (R, h * 0.62), (R * 0.97, h * 0.9)]
    if knobs:  # blocks instead of the groove band
        tread = [(R * 0.97, -h * 0.9), (R, -h * 0.62), (R, h * 0.62), (R * 0.97, h * 0.9)]
    other = [(r, -y) for r, y in reversed(wall)]
    inner = [(Rr, h * 0.82), (Rr, -h * 0.82)]
    m = revolve([wall, other, inner], sides)
    P = []
    for k, (r, y) in enumerate(tread):
        row = []
        for j in range(sides * (2 if knobs else 1) + 1):
            a = 2 * math.pi * j / (sides * (2 if knobs else 1))
            rr = r
            if knobs and 0 < k < len(tread) - 1 and (j // 1) % 2 == 1:
                rr = r - R * 0.05
            row.append((rr * math.cos(a), y, rr * math.sin(a)))
        P.append(row)
    m.append(grid(P).flat())
    return m.rotated("z", 90)  # axle along X


def rim_mesh(R, W, style, spokes, rim_ratio=0.62):
    """Rim parts about the X axis, the same on both faces so it fits either side of the car.
    Returns (rim mesh, dark mesh): the dark one is the brake/back disc and the holes."""
    Rr = R * rim_ratio * 0.98
    h = W / 2
    rim = cylinder(Rr, W * 0.86, 16, axis="x", caps=False)
    dark = cylinder(Rr * 0.97, 0.02, 12, axis="x")
    face = h * 0.45  # how far the spoke faces stand from the centre plane
    hub = cylinder(Rr * 0.24, 2 * face + 0.03, 10, axis="x")
    rim.append(hub)
    if style == "spokes":
        for k in range(spokes):
            a = 360.0 * k / spokes
            for s in (-1, 1):
                sp = box((0.03, Rr * 0.78, Rr * 0.2), (s * face, Rr * 0.55, 0)).rotated("x", a)
                rim.append(sp)
    else:  # a dished disc with holes that show the spin
        for s in (-1, 1):
            disc = revolve([[(Rr * 0.98, 0.01), (Rr * 0.7, -0.012), (Rr * 0.2, 0.0)]], 14)
            rim.append(disc.rotated("z", -90 * s).moved((s * face, 0, 0)))
            for k in range(spokes):
                a = 2 * math.pi * (k + 0.5) / spokes
                cx, cy, cz = s * (face + 0.006), Rr * 0.5 * math.cos(a), Rr * 0.5 * math.sin(a)
                ring = [(cx, cy + Rr * 0.13 * math.cos(b), cz + Rr * 0.13 * math.sin(b))
                        for b in (2 * math.pi * q / 7 for q in range(7))]
                dark.append(fan(ring, (cx, cy, cz), (s, 0, 0)))
    return rim, dark


def build_wheel(design):
    x, y, z, R, W = design["wheels"]
    w = design.get("wheel", {})
    ratio = w.get("rim_ratio", 0.62)
    rim_mat = Material(design["name"].title() + " Rim", w.get("color", (0.8, 0.82, 0.86)) + (1.0,),
                       w.get("metallic", 0.9), w.get("roughness", 0.3))
    rim, dark = rim_mesh(R, W, w.get("style", "spokes"), w.get("spokes", 5), ratio)
    tyre = tyre_mesh(R, W, ratio, w.get("knobs", 0))
    return [Node("Tyre", [(RUBBER, tyre)]), Node("Rim", [(rim_mat, rim), (TRIM, dark)])]


# ---------------------------------------------------------------- the garage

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
    w = wing(span, 0.3, 0.05, (0, 1.08, car.z0 + 0.25))
    for x in (-0.55, 0.55):
        w.append(box((0.04, 0.26, 0.14), (x, 0.95, car.z0 + 0.27)))
    children.append(Node("Wing", [(accent, w)]))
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
    w = wing(1.5, 0.26, 0.04, (0, 0.98, car.z0 + 0.25), plates=True)
    for x in (-0.5, 0.5):
        w.append(box((0.03, 0.16, 0.2), (x, 0.9, car.z0 + 0.28)))
    children.append(Node("Wing", [(accent, w)]))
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
    w = wing(2.0, 0.5, 0.07, (0, 1.12, car.z0 + 0.25))
    for x in (-0.45, 0.45):
        w.append(box((0.04, 0.5, 0.22), (x, 0.85, car.z0 + 0.3)))
    children.append(Node("Wing", [(accent, w)]))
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


# ---------------------------------------------------------------- main

def models():
    """(file name without .glb, root nodes) of every model."""
    for design in CARS:
        yield "car-" + design["name"], build_car(design)
        yield "wheel-" + design["name"], build_wheel(design)
    for name, fn in PROPS:
        yield name, fn()


def build_all():
    for name, roots in models():
        save(name, roots)


def stale_files():
    """Models whose file differs from what this script makes now (or is missing)."""
    stale = []
    for name, roots in models():
        path = os.path.join(HERE, name + ".glb")
        if not os.path.exists(path) or open(path, "rb").read() != GlbWriter().encode(roots):
            stale.append(name + ".glb")
    return stale


PROPS = []


def main():
    if "--check" in sys.argv[1:]:
        failed = check_all()
        for name in stale_files():
            print("%s is not what make-models.py writes now: run it again" % name)
            failed += 1
        sys.exit(1 if failed else 0)
    if len(sys.argv) > 1:
        sys.exit("usage: make-models.py [--check]")
    build_all()



# ---------------------------------------------------------------- props

BARK = Material("Bark", (0.36, 0.24, 0.14, 1.0), 0.0, 0.9)
PINE = Material("Pine Needles", (0.13, 0.36, 0.17, 1.0), 0.0, 0.85)
LEAVES = Material("Leaves", (0.22, 0.46, 0.12, 1.0), 0.0, 0.8)
LEAVES_DARK = Material("Leaves Dark", (0.15, 0.36, 0.1, 1.0), 0.0, 0.8)
ROCK = Material("Rock", (0.9, 0.88, 0.84, 1.0), 0.0, 0.9, texture="rock.png")
CONCRETE = Material("Concrete", (0.78, 0.77, 0.74, 1.0), 0.0, 0.85, texture="concrete.png")
WOOD = Material("Wood", (0.72, 0.55, 0.36, 1.0), 0.0, 0.8, texture="wood.png")
CONE_ORANGE = Material("Cone Orange", (1.0, 0.38, 0.05, 1.0), 0.0, 0.5)
WHITE = Material("White", (0.9, 0.9, 0.9, 1.0), 0.0, 0.5)
RED = Material("Red", (0.82, 0.1, 0.08, 1.0), 0.0, 0.5)
BLACK = Material("Black", (0.05, 0.05, 0.055, 1.0), 0.0, 0.6)
CLOTH_RED = Material("Flag Cloth", (0.88, 0.12, 0.1, 1.0), 0.0, 0.9, double_sided=True)
POLE = Material("Pole", (0.75, 0.76, 0.78, 1.0), 0.8, 0.35)
LAMP_LIGHT = Material("Lamp Light", (1.0, 0.92, 0.7, 1.0), 0.0, 0.3, emissive=(1.0, 0.85, 0.55))
WINDOW_GLASS = Material("Window", (0.2, 0.3, 0.4, 1.0), 0.3, 0.15, emissive=(0.05, 0.06, 0.07))
WINDOW_LIT = Material("Window Lit", (0.9, 0.8, 0.55, 1.0), 0.0, 0.3, emissive=(0.55, 0.45, 0.25))
ROOF_RED = Material("Roof Tiles", (0.62, 0.2, 0.14, 1.0), 0.0, 0.8)
ROOF_GREY = Material("Roof Grey", (0.35, 0.37, 0.4, 1.0), 0.3, 0.6)
PAINT_YELLOW = Material("Paint Yellow", (0.95, 0.72, 0.1, 1.0), 0.1, 0.5)


def spherical_uv(m, tile):
    m.uv = [((math.atan2(p[2], p[0]) / (2 * math.pi) + 0.5) * 4, p[1] / tile) for p in m.pos]
    return m


def tree_pine():
    trunk = cylinder(0.16, 1.2, 7, (0, 0.6, 0), radius_top=0.1)
    crown = Mesh()
    for k, (y, r, h) in enumerate(((0.9, 1.35, 1.9), (1.9, 1.05, 1.7), (2.9, 0.72, 1.5), (3.8, 0.4, 1.1))):
        cone = revolve([[(0.0, 0.0), (r, 0.0)], [(r, 0.0), (0.0, h)]], 9, start=0.3 * k)
        crown.append(cone.moved((0, y, 0)))
    return [Node("Tree", [(BARK, trunk.flat()), (PINE, crown.flat())])]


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
    return [Node("Tree", [(BARK, trunk.flat()), (LEAVES, crown.flat()), (LEAVES_DARK, dark.flat())])]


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


PROPS += [("tree-pine", tree_pine), ("tree-broadleaf", tree_broadleaf),
          ("rock-1", lambda: rock(11, (1.0, 0.7, 0.9), (1, 1, 1))),
          ("rock-2", lambda: rock(23, (1.6, 1.1, 1.2), (1.2, 0.8, 1))),
          ("rock-3", lambda: rock(37, (2.6, 1.5, 2.2), (1, 1.0, 0.8))),
          ("cone", cone), ("tyre-stack", tyre_stack), ("barrier", barrier)]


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


def house_tint(name, rgb):
    return Material(name, rgb + (1.0,), 0.0, 0.85, texture="concrete.png")


def building_1():
    """A small house with a gable roof and a chimney."""
    w, d, h = 7.0, 5.5, 3.0
    walls = box((w, h, d), (0, h / 2, 0), tile=2.0)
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
    walls = box((w, h, d), (0, h / 2, 0), tile=2.0)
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


PROPS += [("fence", fence), ("flag", flag), ("building-1", building_1), ("building-2", building_2),
          ("building-3", building_3), ("lamp-post", lamp_post), ("start-gantry", start_gantry)]


if __name__ == "__main__":
    main()
