#!/usr/bin/env python3
"""Builds the game's models (the eight garage cars, their wheels and the level props) from code and
writes them as glTF 2.0 binary files (.glb) next to this script. Standard library only.

Usage: assets/models/make-models.py           rewrites every model (same bytes on every run)
       assets/models/make-models.py --check   re-reads every .glb here and checks its structure

Axes as glTF has them: +Y up, +Z the front of a model, +X its left side, metres. Props stand with
their base centre on the origin. A car's origin is its prefab's origin; a wheel is centred on its
axle, which runs along X.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from modelgen import landmarks, nature, park, skyline, town, track  # noqa: E402
from modelgen.car_body import build_car  # noqa: E402
from modelgen.check import check_all  # noqa: E402
from modelgen.garage import CARS  # noqa: E402
from modelgen.wheels import build_wheel  # noqa: E402
from modelgen.writer import GlbWriter, triangles  # noqa: E402

PROPS = nature.MODELS + track.MODELS + town.MODELS + landmarks.MODELS + skyline.MODELS + park.MODELS


def models():
    """(file name without .glb, root nodes) of every model."""
    for design in CARS:
        yield "car-" + design["name"], build_car(design)
        yield "wheel-" + design["name"], build_wheel(design)
    for name, fn in PROPS:
        yield name, fn()


def save(name, roots):
    with open(os.path.join(HERE, name + ".glb"), "wb") as f:
        f.write(GlbWriter().encode(roots))
    print("%-22s %5d triangles" % (name + ".glb", triangles(roots)))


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


def main():
    if "--check" in sys.argv[1:]:
        failed = check_all(HERE)
        for name in stale_files():
            print("%s is not what make-models.py writes now: run it again" % name)
            failed += 1
        sys.exit(1 if failed else 0)
    if len(sys.argv) > 1:
        sys.exit("usage: make-models.py [--check]")
    build_all()


if __name__ == "__main__":
    main()
