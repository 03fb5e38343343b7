#!/usr/bin/env python3
"""The garage cars' models as assets/models/make-models.py builds them: a rear wing stands on the
body on both sides (its pylons reach into the shell) rather than hovering over the tail."""
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "assets"))
sys.path.insert(0, os.path.join(ROOT, "assets", "models"))
sys.dont_write_bytecode = True

from modelgen.car_body import Car, build_car  # noqa: E402
from modelgen.garage import CARS  # noqa: E402


def find(nodes, name):
    for n in nodes:
        if n.name == name:
            return n
        found = find(n.children, name)
        if found:
            return found
    return None


class RearWingTest(unittest.TestCase):
    def test_every_rear_wing_stands_on_the_body_on_both_sides(self):
        winged = 0
        for design in CARS:
            wing = find(build_car(design), "Wing")
            if not wing:
                continue
            winged += 1
            car = Car(design)
            car.shell()
            points = [p for _, m in wing.parts for p in m.pos]
            # the wing's points at or inside the body's top surface (a pylon's foot)
            feet = [x for x, y, z in points if car.z0 < z < car.z1 and y <= car.top_y(z, x) - 0.005]
            with self.subTest(car=design["name"]):
                self.assertTrue(any(x < 0 for x in feet) and any(x > 0 for x in feet),
                                "the wing of the %s does not reach the body on both sides" % design["name"])
        self.assertGreaterEqual(winged, 3)


if __name__ == "__main__":
    unittest.main()
