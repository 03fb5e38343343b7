"""A car's body: the shell lofted through rounded cross-sections with its wheel arches, the
greenhouse, and the parts every car has (lamps, bumpers, grille, wing, exhaust), put together by
build_car from a design of garage.py."""
import math

from genlib.mesh import Mesh, box, combine, cylinder, extrude_x, fan, grid, quad, rounded_lamp, superellipse
from genlib.vec import add, cross, lerp, mul, normalize, smoothstep, sub

from .materials import AMBER, CHROME, GLASS, HEADLAMP, INTERIOR, LINER, TAILLAMP, TRIM, Node, paint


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


def facing_x(profile):
    """A (y, z) profile in the winding extrude_x takes (its faces looking out)."""
    area = sum(y0 * z1 - y1 * z0 for (y0, z0), (y1, z1) in zip(profile, profile[1:] + profile[:1]))
    return profile if area < 0 else list(reversed(profile))


def wing_section(chord, thick, cy, cz, pitch=8.0, n=7):
    """(y, z) points round a wing's section: a rounded leading edge forward (+z), a thin trailing
    edge, pitched trailing edge up by `pitch` degrees (a wing that presses the car down)."""
    upper, lower = [], []
    for k in range(n + 1):
        u = 1 - math.cos(0.5 * math.pi * k / n)  # closer points at the leading edge
        half = thick * (1.4845 * math.sqrt(u) - 0.63 * u - 1.758 * u * u + 1.4215 * u ** 3 - 0.5075 * u ** 4)
        z = chord * (0.5 - u)
        upper.append((half, z))
        lower.append((-half, z))
    pts = upper + lower[-2:0:-1]
    a = math.radians(pitch)
    return facing_x([(cy + y * math.cos(a) - z * math.sin(a), cz + z * math.cos(a) + y * math.sin(a)) for y, z in pts])


def rear_wing(car, span, chord, y, z, pylon_x, paint_mat, accent):
    """A rear wing on two pylons that stand on the body: the blade in the body's paint, end plates
    and pylons in trim, an accent lip along the trailing edge."""
    thick = max(0.04, chord * 0.14)
    x1 = span / 2
    blade = extrude_x(wing_section(chord, thick, y, z), -x1, x1)
    frame = Mesh()
    # end plates: taller than the blade, swept at the front, a little longer than the chord
    front, back = z + chord * 0.55, z - chord * 0.62
    plate = facing_x([(y - thick * 2.2, front - chord * 0.15), (y - thick * 2.2, back), (y + thick * 3.2, back),
                      (y + thick * 3.2, front - chord * 0.35), (y + thick * 1.2, front)])
    for s in (-1, 1):
        frame.append(extrude_x(plate, min(s * x1, s * (x1 + 0.018)), max(s * x1, s * (x1 + 0.018))))
    # pylons from the blade's underside down into the body's top (sunk a little so no gap shows)
    for s in (-1, 1):
        px = s * pylon_x
        foot = car.top_y(z, px) - 0.03
        top = y - thick * 0.2
        strut = facing_x([(foot, z + chord * 0.22), (foot, z - chord * 0.3), (top, z - chord * 0.18),
                          (top, z + chord * 0.12)])
        frame.append(extrude_x(strut, px - 0.02, px + 0.02))
    a = math.radians(8.0)
    lip_y = y + chord * 0.5 * math.sin(a) + thick * 0.08
    lip = box((span, 0.014, 0.035), (0, lip_y + 0.007, z - chord * 0.5 * math.cos(a) + 0.02))
    return Node("Wing", [(paint_mat, blade), (TRIM, frame), (accent, lip)])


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
