"""Writes a model (a tree of Nodes whose parts are (Material, Mesh) pairs) as a glTF 2.0 binary:
one mesh per node with parts, one primitive per part, materials shared by name, pictures from
assets/textures."""
import struct

from genlib import glb

TEXTURES = "../textures/"
GENERATOR = "Stunt Rings assets/models/make-models.py"


def linear(c):
    """The script picks colours as they show on screen (sRGB); glTF's colour factors are linear."""
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


class GlbWriter:
    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": GENERATOR},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": [{"byteLength": 0}]}
        self.buffer = glb.Buffer(self.doc)
        self.materials = {}
        self.images = {}
        self.mesh_index = {}

    def accessor(self, values, kind):
        flat = [f32(round(c, 6)) for v in values for c in v]
        data = struct.pack("<%df" % len(flat), *flat)
        acc = {"bufferView": self.buffer.view(data, glb.ARRAY_BUFFER), "componentType": glb.FLOAT, "count": len(values), "type": kind}
        if kind == "VEC3":
            acc["min"] = [min(flat[k::3]) for k in range(3)]
            acc["max"] = [max(flat[k::3]) for k in range(3)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def indices(self, tris, count):
        flat = [i for t in tris for i in t]
        small = count < 65536
        data = struct.pack("<%d%s" % (len(flat), "H" if small else "I"), *flat)
        self.doc["accessors"].append({"bufferView": self.buffer.view(data, glb.ELEMENT_ARRAY_BUFFER), "componentType": glb.USHORT if small else glb.UINT,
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

    def encode(self, roots):
        """The .glb bytes of a model whose top nodes are `roots`."""
        self.doc["scenes"][0]["nodes"] = [self.node(r) for r in roots]
        return self.buffer.encode()


def triangles(nodes):
    return sum(len(m.tris) for n in nodes for _, m in n.parts) + sum(triangles(n.children) for n in nodes)
