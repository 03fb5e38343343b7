#!/usr/bin/env python3
"""Draws .glb models of this folder into PNG pictures with a small software rasteriser, to look at
them without the game. Standard library only.

Usage: assets/models/render-preview.py OUT.png MODEL [MODEL...]
       MODEL is a file name without .glb (a car is drawn with its four wheels at the prefab's places);
       each model gets four views (front three-quarter, left side, rear three-quarter, top) in 2 x 2.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import glb, png  # noqa: E402
from genlib import vec  # noqa: E402
from modelgen.garage import car_named  # noqa: E402

W, H = 400, 260


def quat_rotate(q, v):
    x, y, z, w = q
    u = (x, y, z)
    t = vec.mul(vec.cross(u, v), 2)
    return vec.add(vec.add(v, vec.mul(t, w)), vec.cross(u, t))


def load(path, offset=(0, 0, 0), flip=False):
    """Triangles of a .glb as (3 points, 3 normals, rgba, emissive) in model space."""
    doc, binary = glb.read(path)
    out = []

    def walk(index, xf):
        n = doc["nodes"][index]
        t = n.get("translation", [0, 0, 0])
        r = n.get("rotation", [0, 0, 0, 1])
        s = n.get("scale", [1, 1, 1])

        def local(p, r=r, s=s, t=t):
            return vec.add(quat_rotate(r, (p[0] * s[0], p[1] * s[1], p[2] * s[2])), t)

        def localn(v, r=r, s=s):
            return vec.normalize(quat_rotate(r, (v[0] / s[0], v[1] / s[1], v[2] / s[2])))

        fp = lambda p: xf[0](local(p))
        fn = lambda v: xf[1](localn(v))
        if "mesh" in n:
            for prim in doc["meshes"][n["mesh"]]["primitives"]:
                pos = glb.accessor_values(doc, binary, prim["attributes"]["POSITION"])
                nrm = glb.accessor_values(doc, binary, prim["attributes"]["NORMAL"])
                idx = [i[0] for i in glb.accessor_values(doc, binary, prim["indices"])]
                mat = doc["materials"][prim["material"]]
                col = mat["pbrMetallicRoughness"]["baseColorFactor"]
                if "baseColorTexture" in mat["pbrMetallicRoughness"]:
                    col = [c * 0.8 for c in col[:3]] + [col[3]]
                em = mat.get("emissiveFactor", [0, 0, 0])
                P = [fp(p) for p in pos]
                N = [fn(v) for v in nrm]
                for k in range(0, len(idx), 3):
                    a, b, c = idx[k:k + 3]
                    out.append(((P[a], P[b], P[c]), (N[a], N[b], N[c]), col, em, mat.get("doubleSided", False)))
        for c in n.get("children", []):
            walk(c, (fp, fn))

    if flip:
        base = (lambda p: (-p[0] + offset[0], p[1] + offset[1], -p[2] + offset[2]), lambda v: (-v[0], v[1], -v[2]))
    else:
        base = (lambda p: vec.add(p, offset), lambda v: v)
    for root in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        walk(root, base)
    return out


def scene_of(name):
    tris = load(os.path.join(HERE, name + ".glb"))
    if name.startswith("car-"):
        car = car_named(name[4:])
        x, y, z, r, w = car["wheels"]
        x += car.get("wheel_offset", 0.0)
        for sx in (1, -1):
            for sz in (1, -1):
                tris += load(os.path.join(HERE, "wheel-" + name[4:] + ".glb"), (sx * x, y, sz * z), flip=sx < 0)
    return tris


def render(tris, eye, target, fov=38.0):
    f = vec.normalize(vec.sub(target, eye))
    r = vec.normalize(vec.cross(f, (0, 1, 0)))
    u = vec.cross(r, f)
    scale = (H / 2) / math.tan(math.radians(fov) / 2)
    light = vec.normalize((0.5, 0.8, 0.6))
    color = [[(0.62, 0.72, 0.82)] * W for _ in range(H)]
    depth = [[1e9] * W for _ in range(H)]
    for y in range(H):
        g = 0.55 + 0.35 * y / H
        color[y] = [(g * 0.8, g * 0.88, g)] * W

    def shade(n, col, em):
        d = max(0.0, vec.dot(n, light))
        amb = 0.35 + 0.15 * n[1]
        return tuple(min(1.0, col[k] * (amb + 0.85 * d) + em[k]) for k in range(3))

    def project(p):
        d = vec.sub(p, eye)
        z = vec.dot(d, f)
        return (W / 2 + vec.dot(d, r) * scale / z, H / 2 - vec.dot(d, u) * scale / z, z)

    opaque = [t for t in tris if t[2][3] >= 1.0]
    clear = sorted((t for t in tris if t[2][3] < 1.0),
                   key=lambda t: -vec.dot(vec.sub(t[0][0], eye), f))
    for group, blend in ((opaque, False), (clear, True)):
        for pts, nrms, col, em, two in group:
            s = [project(p) for p in pts]
            if min(v[2] for v in s) < 0.05:
                continue
            area = (s[1][0] - s[0][0]) * (s[2][1] - s[0][1]) - (s[2][0] - s[0][0]) * (s[1][1] - s[0][1])
            if area >= 0 and not two:
                continue  # back face (counter-clockwise on screen is front, y grows down)
            if area == 0:
                continue
            c = [shade(n if area < 0 else vec.mul(n, -1), col, em) for n in nrms]
            x0 = max(0, int(min(v[0] for v in s)))
            x1 = min(W - 1, int(max(v[0] for v in s)) + 1)
            y0 = max(0, int(min(v[1] for v in s)))
            y1 = min(H - 1, int(max(v[1] for v in s)) + 1)
            (ax, ay, az), (bx, by, bz), (cx, cy, cz) = s
            for py in range(y0, y1 + 1):
                yy = py + 0.5
                row_c, row_d = color[py], depth[py]
                for px in range(x0, x1 + 1):
                    xx = px + 0.5
                    w0 = ((bx - xx) * (cy - yy) - (cx - xx) * (by - yy)) / area
                    w1 = ((cx - xx) * (ay - yy) - (ax - xx) * (cy - yy)) / area
                    w2 = 1 - w0 - w1
                    if w0 < 0 or w1 < 0 or w2 < 0:
                        continue
                    z = w0 * az + w1 * bz + w2 * cz
                    if z >= row_d[px]:
                        continue
                    pc = tuple(w0 * c[0][k] + w1 * c[1][k] + w2 * c[2][k] for k in range(3))
                    if blend:
                        a = col[3]
                        old = row_c[px]
                        row_c[px] = tuple(old[k] * (1 - a) + pc[k] * a for k in range(3))
                    else:
                        row_c[px] = pc
                        row_d[px] = z
    return color


def write_png(path, rows):
    """Writes rows of linear (r, g, b) colours 0..1 as an sRGB picture."""
    data = [bytes(int(max(0.0, min(1.0, v)) ** (1 / 2.2) * 255 + 0.5) for c in row for v in c) for row in rows]
    png.write(path, len(rows[0]), len(rows), data, png.RGB)


def views(tris):
    lo = [min(p[k] for t in tris for p in t[0]) for k in range(3)]
    hi = [max(p[k] for t in tris for p in t[0]) for k in range(3)]
    c = tuple((lo[k] + hi[k]) / 2 for k in range(3))
    radius = 0.5 * math.sqrt(sum((hi[k] - lo[k]) ** 2 for k in range(3)))
    d = radius / math.sin(math.radians(38) / 2) * 0.95
    return [(vec.add(c, (d * 0.55, d * 0.35, d * 0.76)), c), (vec.add(c, (d * 1.0, d * 0.1, 0.0)), c),
            (vec.add(c, (-d * 0.6, d * 0.4, -d * 0.7)), c), (vec.add(c, (0.001, d * 1.0, 0.0)), c)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rows = []
    for name in sys.argv[2:]:
        tris = scene_of(name)
        pics = [render(tris, eye, target) for eye, target in views(tris)]
        for pair in (pics[:2], pics[2:]):
            for y in range(H):
                rows.append([px for p in pair for px in p[y]])
    write_png(sys.argv[1], rows)


if __name__ == "__main__":
    main()
