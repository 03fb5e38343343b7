"""What a model is made of: materials, and nodes that hold (Material, Mesh) parts and child nodes; and
the materials of the cars and the props."""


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

# the props
BARK = Material("Bark", (0.9, 0.8, 0.72, 1.0), 0.0, 0.9, texture="bark.png")
PINE = Material("Pine Needles", (0.55, 0.8, 0.66, 1.0), 0.0, 0.85, texture="leaves.png")
LEAVES = Material("Leaves", (1.0, 1.0, 0.86, 1.0), 0.0, 0.8, texture="leaves.png")
LEAVES_DARK = Material("Leaves Dark", (0.72, 0.8, 0.7, 1.0), 0.0, 0.8, texture="leaves.png")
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
