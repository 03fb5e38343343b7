#!/usr/bin/env python3
"""The asset generators' shared module (genlib) and scripts/check-generated: the PNG, glTF binary
and JSON files genlib writes read back as written, damaged input is an error naming the file, and
the check fails naming what differs from the generators' output while leaving the tree alone. And
the scenery they place: buildings stand on the lowest ground under their walls, and the levels'
landmarks and skyline stay beyond the fence, out of every car's reach."""
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "assets"))
sys.dont_write_bytecode = True

from genlib import glb, jsonfile, png  # noqa: E402


def png_chunks(data):
    """(type, data) of each chunk, the CRCs checked."""
    assert data[:8] == png.SIGNATURE
    chunks, off = [], 8
    while off < len(data):
        length, kind = struct.unpack_from(">I4s", data, off)
        body = data[off + 8:off + 8 + length]
        crc, = struct.unpack_from(">I", data, off + 8 + length)
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, kind
        chunks.append((kind, body))
        off += 12 + length
    return chunks


class PngTest(unittest.TestCase):
    def test_pictures_read_back_as_written(self):
        cases = [  # (colour type, bit depth, width, height, rows)
            (png.RGBA, 8, 2, 2, [bytes((255, 0, 0, 255, 0, 0, 255, 128)), bytes(8)]),
            (png.RGB, 8, 3, 1, [bytes((1, 2, 3, 4, 5, 6, 7, 8, 9))]),
            (png.GREY, 16, 2, 3, png.grey16_rows([[0, 65535], [1, 256], [4660, 43981]])),
            (png.GREY, 16, 1, 1, png.grey16_rows([[65535]])),
        ]
        for colour, depth, width, height, rows in cases:
            with self.subTest(colour=colour, depth=depth, width=width):
                chunks = png_chunks(png.encode(width, height, rows, colour, depth))
                self.assertEqual([k for k, _ in chunks], [b"IHDR", b"IDAT", b"IEND"])
                self.assertEqual(struct.unpack(">IIBBBBB", chunks[0][1]), (width, height, depth, colour, 0, 0, 0))
                raw = zlib.decompress(chunks[1][1])
                stride = len(rows[0]) + 1
                self.assertEqual(len(raw), stride * height)
                for y, row in enumerate(rows):
                    self.assertEqual(raw[y * stride], 0)  # no filter
                    self.assertEqual(raw[y * stride + 1:(y + 1) * stride], bytes(row))

    def test_sixteen_bit_samples_are_big_endian(self):
        self.assertEqual(png.grey16_rows([[1, 0x1234]]), [b"\x00\x01\x12\x34"])

    def test_pixel_function_rows_match_packed_rows(self):
        pixel = lambda x, y: (x * 10, y * 10, 7, 255)
        self.assertEqual(png.pixel_rows(2, 2, pixel), [bytes((0, 0, 7, 255, 10, 0, 7, 255)),
                                                        bytes((0, 10, 7, 255, 10, 10, 7, 255))])

    def test_compression_level_changes_only_the_stream(self):
        rows = [bytes(range(200))] * 40
        fast, best = png.encode(50, 40, rows, level=1), png.encode(50, 40, rows, level=9)
        self.assertEqual(zlib.decompress(png_chunks(fast)[1][1]), zlib.decompress(png_chunks(best)[1][1]))

    def test_write_makes_the_folder(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = png.write(os.path.join(tmp, "a", "b.png"), 1, 1, [bytes(4)])
            with open(path, "rb") as f:
                self.assertEqual(f.read(), png.encode(1, 1, [bytes(4)]))


class GlbTest(unittest.TestCase):
    def document(self):
        doc = {"asset": {"version": "2.0"}, "bufferViews": [], "buffers": []}
        buf = glb.Buffer(doc)
        first = buf.view(b"abc")
        second = buf.view(struct.pack("<2f", 1.0, 2.0), glb.ARRAY_BUFFER)
        return doc, buf, first, second

    def test_views_are_four_byte_aligned_and_read_back(self):
        doc, buf, first, second = self.document()
        data = buf.encode()
        self.assertEqual(len(data) % 4, 0)
        back, binary = glb.decode(data)
        self.assertEqual(back["bufferViews"][first], {"buffer": 0, "byteOffset": 0, "byteLength": 3})
        self.assertEqual(back["bufferViews"][second],
                         {"buffer": 0, "byteOffset": 4, "byteLength": 8, "target": glb.ARRAY_BUFFER})
        self.assertEqual(back["buffers"], [{"byteLength": 12}])
        self.assertEqual(binary[:3], b"abc")
        back["accessors"] = [{"bufferView": second, "componentType": glb.FLOAT, "count": 1, "type": "VEC2"}]
        self.assertEqual(glb.accessor_values(back, binary, 0), [(1.0, 2.0)])

    def test_broken_files_are_errors_naming_the_file(self):
        _, buf, _, _ = self.document()
        good = buf.encode()
        cases = {
            "too short for a header": good[:12],
            "not a glTF 2.0 binary": b"glTF" + struct.pack("<I", 1) + good[8:],
            "header length": good[:-4],
            "bad JSON chunk": good[:16] + b"XXXX" + good[20:],
            "bad BIN chunk": good[:-16] + struct.pack("<II", 8, 0x12345678) + good[-8:],
        }
        with tempfile.TemporaryDirectory() as tmp:
            for reason, data in cases.items():
                with self.subTest(reason=reason):
                    path = os.path.join(tmp, "model.glb")
                    with open(path, "wb") as f:
                        f.write(data)
                    with self.assertRaisesRegex(ValueError, "model.glb: " + reason):
                        glb.read(path)

    def test_accessor_past_its_view_is_an_error(self):
        doc, buf, _, second = self.document()
        back, binary = glb.decode(buf.encode())
        back["accessors"] = [{"bufferView": second, "componentType": glb.FLOAT, "count": 2, "type": "VEC2"}]
        with self.assertRaisesRegex(ValueError, "runs past its buffer view"):
            glb.accessor_values(back, binary, 0)


class JsonFileTest(unittest.TestCase):
    def test_layout_is_one_space_keys_in_order_and_a_final_newline(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = jsonfile.write(os.path.join(tmp, "a.json"), {"b": [1], "a": "é"})
            with open(path) as f:
                self.assertEqual(f.read(), '{\n "b": [\n  1\n ],\n "a": "\\u00e9"\n}\n')
            self.assertEqual(jsonfile.read(path), {"b": [1], "a": "é"})

    def test_damaged_file_names_itself_and_the_place(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "level.json")
            with open(path, "w") as f:
                f.write('{"objects": [\n')
            with self.assertRaisesRegex(ValueError, r"level\.json: not JSON \(.*line 2"):
                jsonfile.read(path)


class CheckGeneratedTest(unittest.TestCase):
    """Runs scripts/check-generated of a copy of the tree (not a git checkout) on two fast generators."""

    ONLY = ["--only", "assets/textures/make-textures.py", "--only", "assets/promo/make-promo.py"]

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="generators-test-")
        for top in ("assets", "scripts", "tests/fixtures"):
            shutil.copytree(os.path.join(ROOT, top), os.path.join(cls.tmp, top),
                            ignore=shutil.ignore_patterns("__pycache__"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def path(self, rel):
        return os.path.join(self.tmp, rel)

    def run_check(self, *args):
        done = subprocess.run([sys.executable, self.path("scripts/check-generated")] + list(args or self.ONLY),
                              capture_output=True, text=True, env=dict(os.environ, STUNT_JOBS="2"))
        return done.returncode, done.stdout + done.stderr

    def keep(self, rel):
        """Restores the file as it was when the test ends."""
        with open(self.path(rel), "rb") as f:
            data = f.read()

        def restore():
            with open(self.path(rel), "wb") as f:
                f.write(data)
        self.addCleanup(restore)
        return data

    def test_unchanged_tree_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("2 generators write what the tree holds", out)

    def test_changed_and_missing_outputs_are_named_and_the_tree_is_left_alone(self):
        panel = "assets/textures/ui-panel.png"
        apps = "assets/promo/wp-content/AppsList.txt"
        picture = "assets/promo/wp-content/creatives/pictures/sky_jump_1.png"
        self.keep(panel)
        self.keep(picture)
        listing = json.loads(self.keep(apps))
        with open(self.path(panel), "wb") as f:
            f.write(b"not the picture")
        listing["gameList"][0]["name"] = "Stunt Rings Old"
        jsonfile.write(self.path(apps), listing, indent=2)
        os.remove(self.path(picture))
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        for rel in (panel, apps, picture):
            self.assertIn("check-generated: %s is not what its generator writes now" % rel, out)
        self.assertIn("binary: 15 bytes in the tree", out)
        self.assertIn('-      "name": "Stunt Rings Old",', out)
        self.assertIn("not in the tree: written now", out)
        self.assertIn("3 files differ", out)
        with open(self.path(panel), "rb") as f:
            self.assertEqual(f.read(), b"not the picture")
        self.assertFalse(os.path.exists(self.path(picture)))

    def test_failing_generator_is_named_with_its_error(self):
        script = "assets/textures/make-textures.py"
        source = self.keep(script)
        with open(self.path(script), "wb") as f:
            f.write(source + b'\nraise SystemExit("the sky is missing")\n')
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("check-generated: %s failed (exit 1):" % script, out)
        self.assertIn("the sky is missing", out)

    def test_generator_missing_from_the_list_fails(self):
        extra = self.path("assets/textures/make-clouds.py")
        with open(extra, "w") as f:
            f.write("print('clouds')\n")
        self.addCleanup(os.remove, extra)
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("not in the list of generators in scripts/check-generated: assets/textures/make-clouds.py", out)

    def test_bad_command_lines_are_refused(self):
        for args in (["--only"], ["--only", "assets/nothing.py"], ["--all"]):
            with self.subTest(args=args):
                code, out = self.run_check(*args)
                self.assertEqual(code, 2, out)


def model_box(resource):
    """A model's extent on the ground in the engine's frame (glTF's x turned over): min x, max x,
    min z, max z."""
    doc, _ = glb.read(os.path.join(ROOT, "assets", "models", resource))
    xs, zs = [], []
    for node in doc["nodes"]:
        t = node.get("translation", [0, 0, 0])
        for prim in doc["meshes"][node["mesh"]]["primitives"] if "mesh" in node else []:
            a = doc["accessors"][prim["attributes"]["POSITION"]]
            xs += [-(a["min"][0] + t[0]), -(a["max"][0] + t[0])]
            zs += [a["min"][2] + t[2], a["max"][2] + t[2]]
    return min(xs), max(xs), min(zs), max(zs)


def model_bottom(resource):
    doc, _ = glb.read(os.path.join(ROOT, "assets", "models", resource))
    return min(doc["accessors"][p["attributes"]["POSITION"]]["min"][1] + n.get("translation", [0, 0, 0])[1]
               for n in doc["nodes"] if "mesh" in n for p in doc["meshes"][n["mesh"]]["primitives"])


_GROUND = {}


def model_ground(resource):
    """Every vertex of a model as (x, z) in the engine's frame (glTF's x turned over)."""
    if resource not in _GROUND:
        doc, blob = glb.read(os.path.join(ROOT, "assets", "models", resource))
        points = set()
        for node in doc["nodes"]:
            t = node.get("translation", [0, 0, 0])
            for prim in doc["meshes"][node["mesh"]]["primitives"] if "mesh" in node else []:
                a = doc["accessors"][prim["attributes"]["POSITION"]]
                view = doc["bufferViews"][a["bufferView"]]
                start, stride = view.get("byteOffset", 0) + a.get("byteOffset", 0), view.get("byteStride", 12)
                for i in range(a["count"]):
                    x, _, z = struct.unpack_from("<3f", blob, start + i * stride)
                    points.add((round(-(x + t[0]), 2), round(z + t[2], 2)))
        _GROUND[resource] = sorted(points)
    return _GROUND[resource]


def model_of(o):
    return next((c["fields"]["model"]["resource"] for c in o.get("components", [])
                 if c["type"] == "MeshRenderer" and "model" in c["fields"]), None)


class ShippedSceneryTest(unittest.TestCase):
    SCENES = os.path.join(ROOT, "assets", "scenes")
    THEMES = os.path.join(ROOT, "assets", "resources")

    def test_buildings_meet_the_ground_on_a_slope(self):
        """A placement that looks only near a building's middle leaves the downhill walls in the air;
        what the slope still leaves is covered by walls that go on below the ground line, which no
        collider follows (a car or a falling box meets the building as it did)."""
        checked = 0
        for name in sorted(n for n in os.listdir(self.THEMES) if n.startswith("Theme ")):
            for group in jsonfile.read(os.path.join(self.THEMES, name))["objects"][0].get("children", []):
                place = next((c["fields"] for c in group.get("components", []) if c["type"] == "TerrainPlacement"),
                             None)
                for o in group.get("children", []) if place else []:
                    if "building" not in (model_of(o) or ""):
                        continue
                    x0, x1, z0, z1 = model_box(model_of(o))
                    half = min(x1 - x0, z1 - z0) / 2 * o["transform"]["scale"][0]
                    self.assertGreaterEqual(place["footprint"], 0.8 * half, f"{name}: {o['name']}")
                    self.assertLessEqual(model_bottom(model_of(o)), -1.5, model_of(o))
                    box = next(c["fields"] for c in o["components"] if c["type"] == "BoxCollider")
                    self.assertAlmostEqual(box["center"][1] - box["size"][1] / 2, 0.0, 2, f"{name}: {o['name']}")
                    checked += 1
        self.assertGreater(checked, 10)

    def test_landmarks_and_skyline_stand_beyond_the_fence(self):
        checked = 0
        for name in sorted(n for n in os.listdir(self.SCENES) if n.startswith("level-") and n[6:8].isdigit()):
            track = next(o for o in jsonfile.read(os.path.join(self.SCENES, name))["objects"] if o["name"] == "Track")
            walls = [c["transform"]["position"] for c in track["children"] if c["name"].startswith("Wall")]
            lo_x, hi_x = min(w[0] for w in walls) + 2, max(w[0] for w in walls) - 2
            lo_z, hi_z = min(w[2] for w in walls) + 2, max(w[2] for w in walls) - 2
            for o in track["children"]:
                if not o["name"].startswith(("Landmark", "Tower", "Backdrop", "Scenery")) or not model_of(o):
                    continue
                t = o["transform"]
                yaw, k = math.radians(t.get("rotation", [0, 0, 0])[1]), t.get("scale", [1, 1, 1])[0]
                c, s = math.cos(yaw), math.sin(yaw)
                for px, pz in model_ground(model_of(o)):
                    # Left-handed, y up: a turn by yaw takes +z towards +x.
                    x, z = t["position"][0] + k * (px * c + pz * s), t["position"][2] + k * (pz * c - px * s)
                    self.assertFalse(lo_x < x < hi_x and lo_z < z < hi_z,
                                     f"{name}: {o['name']} reaches over the fence at {x:.0f}, {z:.0f}")
                checked += 1
        self.assertGreater(checked, 16 * 20)

if __name__ == "__main__":
    unittest.main()
