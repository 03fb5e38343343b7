"""Triangle meshes with a position, normal and texture coordinate per vertex, and the shapes the
models are built from (boxes, cylinders, bars, lofted grids, revolved profiles, lumpy spheres)."""
import math
import random

from .vec import add, cross, dot, length, mul, normalize, spow, sub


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


def rounded_lamp(w, h, depth, centre, sides=10):
    """A lamp lens: a short rounded cylinder facing +Z, w wide and h high."""
    m = cylinder(0.5, depth, sides, axis="z")
    return m.scaled((w, h, 1.0)).moved(centre)
