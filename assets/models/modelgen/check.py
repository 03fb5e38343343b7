"""Checks every .glb of a folder: its structure (genlib.glb.check) and the nodes the game looks up
by name in a car ("Body", "Windows", "Lamps Front", "Lamps Rear", "Bumpers") and a wheel ("Tyre",
"Rim"). Prints a line a file; returns how many files have problems."""
import os
import struct

from genlib import glb

NEEDED = {"car-": {"Body", "Windows", "Lamps Front", "Lamps Rear", "Bumpers"}, "wheel-": {"Tyre", "Rim"}}


def node_names(doc):
    return {n["name"] for n in doc["nodes"]}


def file_problems(path):
    """(triangles, problems) of one file."""
    file = os.path.basename(path)
    try:
        tris, problems = glb.check(path)
        doc, _ = glb.read(path)
        need = next((names for prefix, names in NEEDED.items() if file.startswith(prefix)), set())
        problems += ["no node named %r" % name for name in sorted(need - node_names(doc))]
    except (ValueError, KeyError, IndexError, struct.error) as e:
        tris, problems = 0, [str(e)]
    return tris, problems


def check_all(folder):
    failed = 0
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".glb"):
            continue
        tris, problems = file_problems(os.path.join(folder, file))
        failed += bool(problems)
        total = ""
        wheel = os.path.join(folder, "wheel-" + file[4:])
        if file.startswith("car-") and os.path.exists(wheel):
            total = "(%d with four wheels)" % (tris + 4 * glb.check(wheel)[0])
        print("%-22s %5d triangles %-22s %s" % (file, tris, total, "; ".join(problems) or "ok"))
    return failed
