"""glTF 2.0 binary files (.glb): the container (header, JSON chunk, BIN chunk), a growing binary
buffer of 4-byte aligned views, and reading a file back with its structure checked."""
import json
import os
import struct

MAGIC, JSON_CHUNK, BIN_CHUNK = 0x46546C67, 0x4E4F534A, 0x004E4942
FLOAT, USHORT, UINT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
COMPONENT_SIZE = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
COMPONENT_FORMAT = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}
TYPE_WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


class Buffer:
    """The one binary buffer of a document: views appended at 4-byte aligned offsets."""

    def __init__(self, doc):
        self.doc = doc
        self.bin = bytearray()

    def view(self, data, target=None):
        """Appends `data` as a new buffer view (with `target` when given); returns its index."""
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.doc["bufferViews"].append(view)
        self.bin += data
        return len(self.doc["bufferViews"]) - 1

    def encode(self):
        """The .glb bytes of the document and the buffer (whose length the document then gives)."""
        while len(self.bin) % 4:
            self.bin.append(0)
        self.doc["buffers"] = [{"byteLength": len(self.bin)}]
        return encode(self.doc, bytes(self.bin))


def encode(doc, binary):
    """A .glb file of a document (compact JSON, padded with spaces) and its 4-byte aligned buffer."""
    js = json.dumps(doc, separators=(",", ":")).encode()
    js += b" " * (-len(js) % 4)
    total = 12 + 8 + len(js) + 8 + len(binary)
    return (struct.pack("<III", MAGIC, 2, total) + struct.pack("<II", len(js), JSON_CHUNK) + js
            + struct.pack("<II", len(binary), BIN_CHUNK) + binary)


def read(path):
    """Returns (JSON document, binary chunk) of a .glb file; raises ValueError naming the file on a
    broken one."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        return decode(data)
    except (ValueError, struct.error) as e:
        raise ValueError("%s: %s" % (path, e)) from None


def decode(data):
    if len(data) < 20:
        raise ValueError("too short for a header")
    magic, version, total = struct.unpack_from("<III", data, 0)
    if magic != MAGIC or version != 2:
        raise ValueError("not a glTF 2.0 binary")
    if total != len(data):
        raise ValueError("header length %d, file %d bytes" % (total, len(data)))
    jlen, jtype = struct.unpack_from("<II", data, 12)
    if jtype != JSON_CHUNK or jlen % 4 or 20 + jlen > total:
        raise ValueError("bad JSON chunk")
    doc = json.loads(data[20:20 + jlen])
    binary = b""
    off = 20 + jlen
    if off < total:
        blen, btype = struct.unpack_from("<II", data, off)
        if btype != BIN_CHUNK or blen % 4 or off + 8 + blen != total:
            raise ValueError("bad BIN chunk")
        binary = data[off + 8:off + 8 + blen]
    return doc, binary


def accessor_values(doc, binary, index):
    """The elements of accessor `index` as tuples; raises ValueError where it lies outside its view."""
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
    fmt = COMPONENT_FORMAT[acc["componentType"]]
    return [struct.unpack_from("<%d%s" % (width, fmt), binary, start + k * stride) for k in range(acc["count"])]


def check(path):
    """Reads a .glb file and checks its structure: chunk and buffer lengths, view alignment,
    accessors inside their views, POSITION min/max, index ranges, unit normals, materials, node
    names and references, images beside the file. Returns (triangles, problems); raises
    ValueError or struct.error on a file too broken to read."""
    with open(path, "rb") as f:
        doc, binary = decode(f.read())
    problems = []
    if doc.get("asset", {}).get("version") != "2.0":
        problems.append("asset.version is not 2.0")
    problems += buffer_problems(doc, binary)
    tris = 0
    for mi, mesh in enumerate(doc["meshes"]):
        for prim in mesh["primitives"]:
            tris += primitive_triangles(doc, binary, mi, prim, problems)
    problems += node_problems(doc)
    for img in doc.get("images", []):
        if "uri" in img and not os.path.exists(os.path.join(os.path.dirname(path), img["uri"])):
            problems.append("image %s missing" % img["uri"])
    return tris, problems


def buffer_problems(doc, binary):
    problems = []
    if len(doc["buffers"]) != 1 or doc["buffers"][0]["byteLength"] > len(binary):
        problems.append("buffer length does not fit the BIN chunk")
    for k, v in enumerate(doc["bufferViews"]):
        if v.get("byteOffset", 0) % 4:
            problems.append("bufferView %d not 4-byte aligned" % k)
        if v.get("byteOffset", 0) + v["byteLength"] > doc["buffers"][0]["byteLength"]:
            problems.append("bufferView %d past the buffer" % k)
    return problems


def primitive_triangles(doc, binary, mi, prim, problems):
    """Checks one primitive of mesh `mi`, adding to `problems`; returns its triangle count."""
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
        if doc["accessors"][attrs[name]]["count"] != len(pos):
            problems.append("mesh %d: %s count differs from POSITION" % (mi, name))
        vals = accessor_values(doc, binary, attrs[name])
        if name == "NORMAL" and any(abs(sum(c * c for c in n) - 1) > 1e-3 for n in vals):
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
    return ia["count"] // 3


def node_problems(doc):
    problems = []
    for k, n in enumerate(doc["nodes"]):
        if not n.get("name"):
            problems.append("node %d has no name" % k)
        if n.get("mesh", 0) >= len(doc["meshes"]) or any(c >= len(doc["nodes"]) for c in n.get("children", [])):
            problems.append("node %d refers past the arrays" % k)
    return problems
