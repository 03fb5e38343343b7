#!/usr/bin/env python3
"""Writes the two menu scenes, main-menu.json ("Main Menu": showroom, main buttons, garage, mode
panel, settings, quit and rate prompts) and level-selection.json ("Level Selection": two pages of
eight level buttons), and the menu pictures in assets/textures/ (coin, gem, lock, the selected and
unselected looks of the settings buttons, arrows). The garage's car list and its bars come from
assets/resources/garage.json (written by the garage-stats tool from the car templates); the
showroom's display models are the visible parts of the player car templates.
Standard library only. Usage: assets/scenes/make-menus.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import jsonfile, png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
RESOURCES = os.path.join(ASSETS, "resources")
TEXTURES = os.path.join(ASSETS, "textures")

REFERENCE = [1920, 1080]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.78, 0.2, 1]
DARK = [0.06, 0.08, 0.14, 0.94]  # panel fill, nearly opaque so popups read over the showroom
BLUE = [0.16, 0.42, 0.86, 1]
GREEN = [0.18, 0.62, 0.3, 1]
ORANGE = [0.95, 0.55, 0.1, 1]
RED = [0.78, 0.2, 0.2, 1]
GREY = [0.32, 0.35, 0.42, 1]
CLICK = {"resource": "click4"}
TOUCH = 116  # the least button height: 48 dp on a 2340 x 1080 phone (about 420 dpi) at this canvas's scale
PANEL = {"resource": "ui-panel"}  # stands for the skin's rounded panel: drawn by the UI, not a picture
RADIUS = 32  # the skin's corner radius (14 dp at this canvas's scale on a phone)
DISPLAY, BODY = "Bebas Neue", "Inter SemiBold"  # titles, captions and numbers; sentences
ON = {"resource": "menu-toggle-on"}


# ---- pictures ----

def picture(name, width, height, pixel):
    print(png.write_pixels(os.path.join(TEXTURES, name), width, height, pixel))


def cover(d):
    """Edge coverage of a signed distance (negative inside), one pixel wide."""
    return max(0.0, min(1.0, 0.5 - d))


def coin_pixel(x, y):
    d = math.hypot(x - 31.5, y - 31.5)
    a = cover(d - 30)
    if d < 22:
        c = (255, 214, 60)
    elif d < 26:
        c = (214, 150, 20)
    else:
        c = (250, 190, 40)
    if abs(x - 31.5) < 4 and 18 < y < 46:  # the coin's bar
        c = (214, 150, 20)
    return c + (int(a * 255),)


def gem_pixel(x, y):
    u, v = abs(x - 31.5) / 28, (y - 31.5) / 28
    d = (u + abs(v) - 1) * 28 if v > -0.35 else (abs(v) - 1 + 0.0) * 28
    d = max(d, -(v + 0.7) * 28)
    a = cover(d)
    top = v < -0.2
    c = (140, 230, 255) if top else ((60, 170, 240) if x < 32 else (30, 120, 210))
    return c + (int(a * 255),)


def lock_pixel(x, y):
    body = max(abs(x - 31.5) - 20, abs(y - 42) - 16)
    ring = abs(math.hypot(x - 31.5, y - 26) - 13) - 4 if y < 30 else 99
    shackle = min(ring, max(abs(abs(x - 31.5) - 13) - 4, abs(y - 28) - 3))
    d = min(body, shackle)
    a = cover(d)
    hole = math.hypot(x - 31.5, y - 40) < 4 or (abs(x - 31.5) < 2 and 40 < y < 50)
    c = (40, 40, 48) if hole else (235, 235, 240)
    return c + (int(a * 255),)


def medal_pixel(x, y):
    # a disc with a raised rim and a star, in greys for the level button to tint per medal
    d = math.hypot(x - 31.5, y - 31.5)
    a = cover(d - 29)
    ang = math.atan2(y - 31.5, x - 31.5) + math.pi / 2
    star = 9 + 7 * (0.5 + 0.5 * math.cos(5 * ang))  # five points
    g = 150 if d > 24 else (255 if d < star else 205)
    return (g, g, g, int(a * 255))


def rounded(x, y, w, h, r):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return math.hypot(x - cx, y - cy) - r


# The toggle looks are drawn at about the settings buttons' proportions (200 x 116 and 132 x 116
# units), so the rounded corners keep their shape when stretched over a button.
TOGGLE = (166, 116)


def toggle_on_pixel(x, y):
    d = rounded(x, y, TOGGLE[0], TOGGLE[1], RADIUS)
    a = cover(d)
    c = (40, 120, 230) if d < -4 else (235, 245, 255)
    return c + (int(a * 255),)


def toggle_off_pixel(x, y):
    d = rounded(x, y, TOGGLE[0], TOGGLE[1], RADIUS)
    a = cover(d) * 0.85
    c = (70, 76, 92) if d < -3 else (120, 126, 140)
    return c + (int(a * 255),)


def arrow_pixel(x, y):
    # a right-pointing chevron; the left arrow is the same picture turned
    u, v = x - 20, abs(y - 31.5)
    d = abs(u - (20 - v * 0.8)) - 6
    d = max(d, v - 26)
    return (255, 255, 255, int(cover(d) * 255))


def focus_pixel(x, y):
    d = rounded(x, y, 64, 64, 16)
    a = cover(d) * cover(-d - 5)  # a ring 5 pixels wide
    return (255, 214, 60, int(a * 255))


def make_pictures():
    picture("menu-coin.png", 64, 64, coin_pixel)
    picture("menu-gem.png", 64, 64, gem_pixel)
    picture("menu-lock.png", 64, 64, lock_pixel)
    picture("menu-toggle-on.png", TOGGLE[0], TOGGLE[1], toggle_on_pixel)
    picture("menu-toggle-off.png", TOGGLE[0], TOGGLE[1], toggle_off_pixel)
    picture("menu-arrow.png", 64, 64, arrow_pixel)
    picture("menu-focus.png", 64, 64, focus_pixel)
    picture("menu-medal.png", 64, 64, medal_pixel)


# ---- UI building blocks ----

def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                                "anchoredPosition": list(position), "sizeDelta": list(size),
                                                "pivot": list(pivot)}}


def at(anchor, position, size, pivot=None):
    return rect(anchor, anchor, position, size, pivot or anchor)


def stretch():
    return rect((0, 0), (1, 1))


def inset(x=12, y=8):
    """The parent's rectangle less a margin on each side: a label that keeps clear of its button's edge."""
    return rect((0, 0), (1, 1), (0, 0), (-2 * x, -2 * y))


def obj(name, components, children=None, active=True, **extra):
    o = {"name": name}
    o.update(extra)
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color, sprite=None, **fields):
    f = {"color": color}
    if sprite == PANEL:
        # the HUD's skin: a rounded rectangle with a faint light border
        f.update({"cornerRadius": RADIUS, "borderWidth": 3, "borderColor": [1, 1, 1, 0.18]})
    elif sprite:
        f["sprite"] = sprite
    f.update(fields)
    return {"type": "Image", "fields": f}


def display_face(value):
    """Titles, captions and numbers (upper-case words, digits) take the display face."""
    return value.isdigit() or (any(c.isalpha() for c in value) and value.upper() == value)


def text(value, size, color=WHITE, align="MiddleCenter", **fields):
    display = display_face(value)
    # the condensed display face reads small beside the text face: a fifth larger
    f = {"text": value, "fontSize": int(size * 1.2) if display else size, "color": color, "alignment": align,
         "font": DISPLAY if display else BODY}
    if size >= 60 and color in (GOLD, WHITE):  # big titles stand over the 3D showroom: outlined
        f.update({"outlineColor": [0, 0, 0, 0.7], "outlineWidth": 3})
    f.update(fields)
    return {"type": "Text", "fields": f}


def bind(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def label(value, size, color=WHITE, align="MiddleCenter"):
    return obj("Label", [stretch(), text(value, size, color, align)])


def button(name, placement, caption, bindings, color=BLUE, size=40, sprite=PANEL, active=True, children=()):
    kids = [label(caption, size)] if caption else []
    kids += list(children)
    return obj(name, [placement, image(color, sprite), {"type": "Button", "fields": {"onClick": bindings}}],
               kids, active=active)


def icon(name, placement, picture):
    return obj(name, [placement, image(WHITE, {"resource": picture})])


def backdrop(name="Backdrop", alpha=0.6):
    return obj(name, [stretch(), image([0, 0, 0, alpha])])


def focus_frame(preferred):
    """The keyboard and gamepad focus, drawn over everything else: a rounded ring in the skin's
    corner radius (the frame stands 10 units out around the button), so it keeps its shape on any
    button."""
    return obj("Focus Frame", [stretch(), image([1, 1, 1, 0], None, cornerRadius=RADIUS + 10, borderWidth=6,
                                                borderColor=[1, 0.84, 0.24, 1], raycastTarget=False),
                               {"type": "MenuNavigation", "fields": {"preferred": preferred}}])


def canvas(children, preferred=()):
    return obj("Canvas", [{"type": "Canvas", "fields": {"referenceResolution": REFERENCE, "matchWidthOrHeight": 0.5}},
                          stretch()], children + [focus_frame([C + "/" + p for p in preferred])])


def click_source():
    return {"type": "AudioSource", "fields": {"clip": CLICK, "playOnAwake": False}}


def camera(position, rotation, background, fov=60, extra=()):
    return obj("Main Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": background,
                                                             "fieldOfView": fov}},
                               {"type": "AudioListener"},
                               {"type": "MenuAntiAliasing"}] + list(extra),  # smooth edges at every quality
               tag="MainCamera", transform={"position": position, "rotation": rotation})


def write(name, objects):
    print(jsonfile.write(os.path.join(HERE, name), {"objects": objects}))


# ---- the showroom ----

def visual_tree(o):
    """The visible part of a car object: its transform and mesh renderers, children likewise."""
    kids = [v for v in (visual_tree(c) for c in o.get("children", [])) if v]
    renderers = [c for c in o.get("components", []) if c["type"] == "MeshRenderer"]
    if not kids and not renderers:
        return None
    v = {"name": o["name"]}
    if "transform" in o:
        v["transform"] = o["transform"]
    if renderers:
        v["components"] = renderers
    if kids:
        v["children"] = kids
    return v


def display_model(index, template):
    """The player car template's look: its base car's visible parts plus those it adds."""
    player = jsonfile.read(os.path.join(RESOURCES, template + ".json"))["objects"][0]
    parts = []
    if "prefab" in player:
        base = jsonfile.read(os.path.join(RESOURCES, player["prefab"] + ".json"))["objects"][0]
        parts += [v for v in (visual_tree(c) for c in base.get("children", [])) if v]
    parts += [v for v in (visual_tree(c) for c in player.get("children", [])) if v]
    return {"name": "Display %d" % index, "active": False, "transform": {"position": [0, 0.22, 0]},
            "children": parts}


def showroom(cars):
    stand = {"name": "Stand", "transform": {"rotation": [0, 210, 0]},
             "components": [{"type": "TurningStand", "fields": {"degreesPerSecond": 14}}],
             "children": [{"name": "Stand Disc", "transform": {"position": [0, 0.1, 0], "scale": [6, 0.2, 6]},
                           "components": [{"type": "MeshRenderer", "fields": {"mesh": "cylinder",
                                                                               "color": [0.55, 0.58, 0.64, 1],
                                                                               "smoothness": 0.7}}]}]
             + [display_model(i, car["template"]) for i, car in enumerate(cars)]}
    def part(name, position, scale, color, rotation=(0, 0, 0), mesh="box", **fields):
        return {"name": name, "transform": {"position": list(position), "rotation": list(rotation),
                                            "scale": list(scale)},
                "components": [{"type": "MeshRenderer", "fields": dict({"mesh": mesh, "color": color}, **fields)}]}
    # A polished concrete floor, a pool of light round the stand and a curved backdrop (a photo
    # studio's cove) of tall panels with light bars between them; a bright band runs along the foot
    # of the cove and light panels hang overhead. Flat colours and glow stand in for lamps.
    floor = part("Floor", (0, -0.05, 0), (60, 0.1, 60), [0.34, 0.36, 0.4, 1], texture={"resource": "concrete"},
                 tiling=[12, 12], smoothness=0.75)
    pool = part("Light Pool", (0, 0.002, 0), (8.5, 0.004, 8.5), [0.44, 0.47, 0.54, 1], mesh="cylinder",
                smoothness=0.8, glow=0.06, castShadows=False)
    cove, radius, step = [], 12.0, 10
    for k, angle in enumerate(range(-80, 81, step)):
        a = math.radians(angle)
        x, z = radius * math.sin(a), radius * math.cos(a)
        shade = 0.2 + 0.05 * math.cos(a)  # the middle of the cove a little lighter
        cove.append(part("Cove %d" % k, (x, 4.5, z), (2.2, 9, 0.3), [shade * 0.8, shade * 0.9, shade * 1.25, 1],
                         rotation=(0, angle, 0), smoothness=0.3))
        if angle % 20 == 10:  # a light bar at every other seam
            inner = radius - 0.2
            cove.append(part("Light Bar %d" % k, (inner * math.sin(a), 3.6, inner * math.cos(a)), (0.1, 6.2, 0.06),
                             [0.62, 0.74, 0.92, 1], rotation=(0, angle, 0), glow=0.6, castShadows=False))
        inner = radius - 0.25
        cove.append(part("Foot Light %d" % k, (inner * math.sin(a), 0.08, inner * math.cos(a)), (2.2, 0.08, 0.12),
                         [1, 0.72, 0.28, 1], rotation=(0, angle, 0), glow=0.8, castShadows=False))
    lamps = [part("Ceiling Light %d" % k, (x, 7.5, 3.5), (3.2, 0.08, 1.4), [1, 0.98, 0.94, 1], glow=1.0,
                  castShadows=False) for k, x in enumerate((-4.5, 0, 4.5))]
    sun = {"name": "Directional light", "transform": {"rotation": [48, -30, 0]},
           "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.25, "shadows": "Soft",
                                                       "color": [1, 0.96, 0.9, 1]}}]}
    return [{"name": "Showroom", "children": [floor, pool] + cove + lamps + [stand]}, sun]


# ---- the main menu ----

MENU = "Main Menu"
C = "Canvas"
ACHIEVEMENTS = C + "/Achievements Panel/Achievement Manager"


def balances():
    def pill(name, x, picture, field):
        return obj(name, [at((1, 1), (x, -36), (230, 76), (1, 1)), image([0, 0, 0, 0.6], PANEL)], [
            icon("Icon", at((0, 0.5), (10, 0), (60, 60), (0, 0.5)), picture),
            obj(field, [rect((0, 0), (1, 1), (30, 0), (-80, 0)), text("0", 44, WHITE, "MiddleCenter")])])
    return obj("Balances", [stretch()], [pill("Coins", -290, "menu-coin", "Coins Text"),
                                         pill("Gems", -40, "menu-gem", "Gems Text")])


def share_button(placement):
    """Hands the game's store link on (clipboard and a short note on a desktop); stores "Share"."""
    path = C + "/Main Buttons/Share"
    note = obj("Copied", [at((0.5, 1), (0, 12), (420, 64), (0.5, 0)), image([0, 0, 0, 0.8], PANEL)],
               [label("LINK COPIED", 30)], active=False)
    b = button("Share", placement, "SHARE", [bind(path, "ShareGame", "Share")], GREY, 28, children=[note])
    b["components"].append({"type": "ShareGame", "fields": {"copiedNote": path + "/Copied"}})
    return b


def main_buttons():
    m = lambda op, arg=None: [bind(MENU, "MainMenu", op, arg)]
    col = lambda y, h=TOUCH: at((0, 0.5), (80, y), (460, h), (0, 0.5))
    small = lambda x: at((0, 0), (80 + x, 40), (220, TOUCH), (0, 0))
    return obj("Main Buttons", [stretch()], [
        obj("Title", [at((0, 1), (80, -40), (900, 150), (0, 1)), text("STUNT RINGS", 120, GOLD, "MiddleLeft")]),
        button("Play", col(210, 130), "PLAY", m("Play"), GREEN, 64),
        button("Settings", col(80), "SETTINGS", m("Setting"), BLUE),
        button("Achievements", col(-48), "ACHIEVEMENTS", m("achievementbtn_"), BLUE),
        button("Quit", col(-176), "QUIT", m("QuitPanel"), GREY),
        button("More Games", small(0), "MORE GAMES", m("MoreGames"), GREY, 28),
        button("Like", small(236), "LIKE US", m("Like"), GREY, 28),
        button("Privacy", small(472), "PRIVACY", m("PrivacyPolicy"), GREY, 28),
        obj("Rate Group", [small(708), {"type": "CanvasGroup"}], [
            button("Rate", stretch(), "RATE US", m("RateUs"), ORANGE, 28)]),
        share_button(small(944)),
        # the right-hand column (the steering choice, the promotion, the new game) keeps to 324 units
        # from the edge, so the showroom's car has the middle of the screen
        obj("Steering", [at((1, 0), (-24, 40 + TOUCH + 24), (300, 190), (1, 0)), image([0, 0, 0, 0.6], PANEL)], [
            obj("Caption", [rect((0, 1), (1, 1), (0, -8), (0, 50), (0.5, 1)), text("STEERING", 30)]),
            button("Tilt", at((0, 0), (12, 14), (132, TOUCH), (0, 0)), "TILT", m("SetControlsMode", "Tilt"), WHITE,
                   30, ON),
            button("Buttons", at((1, 0), (-12, 14), (132, TOUCH), (1, 0)), "BUTTONS",
                   m("SetControlsMode", "Button"), WHITE, 30, ON)]),
        {"prefab": "Native Ad Panel", "name": "Native Ad Panel"},
        obj("New Game", [at((1, 0.5), (-24, 135), (300, TOUCH), (1, 0)), image(GREEN, PANEL), {"type": "NewGame"},
                         {"type": "Button", "fields": {"onClick": [bind(C + "/Main Buttons/New Game", "NewGame",
                                                                        "NewGameButton")]}}],
            [label("TRY OUR NEW GAME", 26)]),
    ])


def modal(name, title, buttons_, component=None, active=False, size=(900, 420), fill=DARK):
    comps = [stretch()] + ([component] if component else [])
    return obj(name, comps, [backdrop(), obj("Panel", [at((0.5, 0.5), (0, 0), size), image(fill, PANEL)], [
        obj("Title", [rect((0, 1), (1, 1), (0, -30), (-60, 160), (0.5, 1)),
                      text(title, 52, WHITE, "MiddleCenter")])] + buttons_)], active=active)


def row_button(name, x, caption, bindings, color, width=240):
    return button(name, at((0.5, 0), (x, 50), (width, TOUCH), (0.5, 0)), caption, bindings, color, 40)


def quit_panel():
    m = lambda op: [bind(MENU, "MainMenu", op)]
    return modal("Quit Panel", "Quit Stunt Rings?", [
        row_button("Yes", -140, "QUIT", m("Applicationquit_"), RED),
        row_button("No", 140, "STAY", m("QuitpanelOFF"), GREEN)])


def rate_panel():
    r = lambda op: [bind(C + "/Rate Panel", "RatePrompt", op)]
    return modal("Rate Panel", "Enjoying Stunt Rings? Rate it!", [
        row_button("Yes", -280, "YES", r("Yes"), GREEN),
        row_button("Later", 0, "LATER", r("Later"), BLUE),
        row_button("Never", 280, "NEVER", r("Never"), GREY)],
        {"type": "RatePrompt", "fields": {"rateButton": C + "/Main Buttons/Rate Group/Rate",
                                          "rateLabel": C + "/Main Buttons/Rate Group/Rate/Label"}})


def bar(name, y, caption):
    return obj(name + " Row", [at((0, 1), (24, y), (512, 52), (0, 1))], [
        obj("Caption", [rect((0, 0), (0, 1), (0, 0), (160, 0), (0, 0.5)), text(caption, 32, WHITE, "MiddleLeft")]),
        obj("Track", [rect((0, 0.5), (1, 0.5), (80, 0), (-160, 26)), image([1, 1, 1, 0.18])], [
            obj(name, [stretch(), image(GOLD, None, type="Filled", fillMethod="Horizontal", fillAmount=0.5)])])])


def rewarded_only(button_, path):
    """A rewarded-video button: pressable only while a rewarded ad is loaded."""
    assert path.endswith("/" + button_["name"])
    button_["components"].append({"type": "VideoAdsButton", "fields": {"adsButton": path}})


def car_name(car):
    """The name shown in the garage: the template's last word ("Player Car Drifter" is "DRIFTER")."""
    return car["template"].split()[-1].upper()


def garage(cars):
    g = C + "/Garage"
    s = lambda op, arg=None: [bind(MENU, "CarSelection", op, arg)]
    arrow_left = obj("Left", [at((0, 0.5), (60, 40), (130, 170), (0, 0.5)), image([0, 0, 0, 0.6], PANEL),
                              {"type": "Button", "fields": {"onClick": s("SelectCarButton", -1)}}],
                     [obj("Arrow", [at((0.5, 0.5), (0, 0), (90, 90)), image(WHITE, {"resource": "menu-arrow"})],
                          transform={"rotation": [0, 0, 180]})])
    arrow_right = obj("Right", [at((1, 0.5), (-60, 40), (130, 170), (1, 0.5)), image([0, 0, 0, 0.6], PANEL),
                                {"type": "Button", "fields": {"onClick": s("SelectCarButton", 1)}}],
                      [obj("Arrow", [at((0.5, 0.5), (0, 0), (90, 90)), image(WHITE, {"resource": "menu-arrow"})])])
    stats = obj("Stats", [at((0, 0), (60, 40), (560, 280), (0, 0)), image([0.06, 0.08, 0.14, 0.75], PANEL)], [
        bar("Speed", -22, "SPEED"), bar("Weight", -86, "WEIGHT"), bar("Grip", -150, "GRIP"),
        bar("Turbo", -214, "TURBO")])
    price = obj("Price", [at((0.5, 0), (0, 172), (300, 84), (0.5, 0)), image([0, 0, 0, 0.65], PANEL)], [
        icon("Currency", at((0, 0.5), (16, 0), (60, 60), (0, 0.5)), "menu-coin"),
        obj("Amount", [rect((0, 0), (1, 1), (34, 0), (-90, 0)), text("0", 48, WHITE)])])
    confirm = modal("Confirm", "BUY THIS CAR?", [
        obj("Message", [at((0.5, 0.5), (30, 20), (720, 90)), text("Buy this car?", 40)]),
        obj("Currency", [at((0.5, 0.5), (-330, 20), (64, 64)), image(WHITE, {"resource": "menu-coin"})]),
        row_button("Buy", -170, "BUY", s("ConfirmPurchase"), ORANGE, 320),
        row_button("Cancel", 170, "CANCEL", s("CancelPurchase"), GREY, 320)])
    video_offer = modal("Video Offer", "Watch a video to earn 1 gem", [
        row_button("Watch", -170, "WATCH", s("VideoAds_OnClick"), GREEN, 320),
        row_button("Close", 170, "NO, THANKS", s("HidePanel", g + "/Video Offer"), GREY, 320)])
    free_gem = button("Free Gem", at((1, 0), (-60, 40), (340, TOUCH), (1, 0)), None,
                      s("ShowPanel", g + "/Video Offer"), BLUE,
                      children=[icon("Icon", at((0, 0.5), (16, 0), (56, 56), (0, 0.5)), "menu-gem"),
                                obj("Label", [rect((0, 0), (1, 1), (36, 0), (-72, 0)), text("FREE GEM", 36)])])
    rewarded_only(free_gem, g + "/Free Gem")
    rewarded_only(video_offer["children"][1]["children"][1], g + "/Video Offer/Panel/Watch")
    return obj("Garage", [stretch()], [
        obj("Header", [at((0.5, 1), (0, -40), (700, 100), (0.5, 1)), text("GARAGE", 80, GOLD)]),
        obj("Name", [at((0.5, 1), (0, -150), (700, 80), (0.5, 1)), text("CAR", 60, WHITE)]),
        obj("Page", [at((0.5, 1), (0, -232), (300, 50), (0.5, 1)), text("1 / %d" % len(cars), 36, WHITE)]),
        button("Back", at((0, 1), (40, -36), (200, TOUCH), (0, 1)), "BACK", s("backbtn"), GREY),
        obj("Lock", [at((0.5, 0.5), (0, 60), (150, 150)), image(WHITE, {"resource": "menu-lock"})]),
        arrow_left, arrow_right, stats, price,
        button("Buy", at((0.5, 0), (0, 40), (380, 120), (0.5, 0)), "BUY", s("AskToBuy"), ORANGE, 56),
        button("Select", at((0.5, 0), (0, 40), (380, 120), (0.5, 0)), "SELECT", s("selectbtn"), GREEN, 56),
        free_gem,
        video_offer,
        confirm,
    ], active=True)


def mode_panel():
    m = lambda op, arg=None: [bind(MENU, "MainMenu", op, arg)]
    big = lambda x: at((0.5, 0.5), (x, -20), (400, 240))
    return obj("Mode Panel", [stretch()], [
        backdrop(alpha=0.45),
        obj("Title", [at((0.5, 1), (0, -40), (1000, 110), (0.5, 1)), text("CHOOSE A MODE", 80, GOLD)]),
        button("Free Ride", big(-440), "FREE RIDE", m("FreeMode", True), BLUE, 52),
        button("Stunt Mode", big(0), "STUNT MODE", m("FreeMode", False), ORANGE, 52),
        button("Career", big(440), "CAREER", m("CareerMode"), GREEN, 52),
        button("Back", at((0, 1), (40, -36), (200, TOUCH), (0, 1)), "BACK", m("Back"), GREY),
    ], active=False)


def settings_panel():
    p = C + "/Settings Panel"
    s = lambda op, arg=None: [bind(p, "SettingPanel", op, arg)]
    k = lambda op, arg=None: [bind(p, "ControlsPanel", op, arg)]
    off = {"resource": "menu-toggle-off"}
    column = lambda x, y: at((0.5, 1), (x, y), (720, TOUCH), (0.5, 1))

    def caption(value, width=280):
        return obj("Caption", [rect((0, 0), (0, 1), (0, 0), (width, 0), (0, 0.5)), text(value, 40, WHITE, "MiddleLeft")])

    def pair(y, caption_, left, right, x=-385, c=None):
        c = c or s
        return obj(caption_.title(), [column(x, y)], [
            caption(caption_),
            button(left[0], at((1, 0.5), (-220, 0), (200, TOUCH), (1, 0.5)), left[1], c(*left[2]), WHITE, 36, off),
            button(right[0], at((1, 0.5), (0, 0), (200, TOUCH), (1, 0.5)), right[1], c(*right[2]), WHITE, 36, off)])

    def stepper(y, caption_, op):
        """A tuned value: its caption, a step down, the value, a step up."""
        return obj(caption_.title(), [column(385, y)], [
            caption(caption_, 300),
            button("Less", at((1, 0.5), (-300, 0), (TOUCH, TOUCH), (1, 0.5)), "-", k(op, -1), GREY, 52),
            obj("Value", [at((1, 0.5), (-130, 0), (170, TOUCH), (1, 0.5)), text("100%", 40, WHITE)]),
            button("More", at((1, 0.5), (0, 0), (TOUCH, TOUCH), (1, 0.5)), "+", k(op, 1), GREY, 52)])

    preview = obj("Tilt Preview", [column(385, -560)], [
        caption("TILT NOW", 220),
        obj("Track", [at((1, 0.5), (0, 14), (480, 30), (1, 0.5)), image([1, 1, 1, 0.18], PANEL, cornerRadius=15)], [
            obj("Dead Zone", [at((0.5, 0.5), (0, 0), (26, 30)), image([1, 1, 1, 0.22])]),
            obj("Marker", [at((0.5, 0.5), (0, 0), (16, 52)), image(GOLD)])]),
        obj("Steer", [at((1, 0), (0, -6), (480, 40), (1, 0)), text("STEER 0%", 30, GOLD)])])
    t = p + "/Panel/"
    component = {"type": "SettingPanel", "fields": {
        "soundON": t + "Sound/Sound On", "soundOFF": t + "Sound/Sound Off",
        "lowSetting": t + "Quality/Low", "highSetting": t + "Quality/High",
        "shadowOn": t + "Shadows/Shadows On", "shadowOff": t + "Shadows/Shadows Off",
        "onImage_": {"resource": "menu-toggle-on"}, "offImage_": off}}
    controls = {"type": "ControlsPanel", "fields": {
        "sensitivityText": t + "Steering/Value", "gainText": t + "Tilt Gain/Value",
        "deadZoneText": t + "Tilt Dead Zone/Value", "leftLayout": t + "Pedals/Left", "rightLayout": t + "Pedals/Right",
        "onImage_": {"resource": "menu-toggle-on"}, "offImage_": off,
        "previewTrack": t + "Tilt Preview/Track", "previewZone": t + "Tilt Preview/Track/Dead Zone",
        "previewMarker": t + "Tilt Preview/Track/Marker", "previewValue": t + "Tilt Preview/Steer"}}
    panel = modal("Settings Panel", "SETTINGS", [
        pair(-165, "SOUND", ("Sound On", "ON", ("Sound", False)), ("Sound Off", "OFF", ("Sound", True))),
        pair(-295, "SHADOWS", ("Shadows On", "ON", ("ShadowChangeOn",)), ("Shadows Off", "OFF", ("ShadowChangeOff",))),
        pair(-425, "QUALITY", ("Low", "LOW", ("qualiySetting_", 0)), ("High", "HIGH", ("qualiySetting_", 2))),
        pair(-555, "PEDALS", ("Left", "LEFT", ("TouchLayout", "Left")), ("Right", "RIGHT", ("TouchLayout", "Right")),
             c=k),
        stepper(-165, "STEERING", "SteerSensitivity"),
        stepper(-295, "TILT GAIN", "TiltGain"),
        stepper(-425, "TILT DEAD ZONE", "TiltDeadZone"),
        preview,
        row_button("Keys", -450, "KEYS AND PAD", [bind(p, "BindingsPanel", "Open")], BLUE, 420),
        row_button("Close", 0, "DONE", [bind(MENU, "MainMenu", "CloseSettPanel")], GREEN, 300),
        obj("Ghosts", [at((0.5, 0), (470, 50), (560, TOUCH), (0.5, 0))], [
            caption("GHOSTS", 200),
            button("Ghosts On", at((1, 0.5), (-180, 0), (160, TOUCH), (1, 0.5)), "ON",
                   [bind(p, "GhostSetting", "Ghosts", True)], WHITE, 36, off),
            button("Ghosts Off", at((1, 0.5), (0, 0), (160, TOUCH), (1, 0.5)), "OFF",
                   [bind(p, "GhostSetting", "Ghosts", False)], WHITE, 36, off)]),
    ], component, size=(1600, 860))
    panel["components"].append(controls)
    panel["components"].append({"type": "GhostSetting", "fields": {
        "ghostsOn": t + "Ghosts/Ghosts On", "ghostsOff": t + "Ghosts/Ghosts Off",
        "onImage_": {"resource": "menu-toggle-on"}, "offImage_": off}})
    panel["components"].append({"type": "BindingsPanel", "fields": {
        "panel": p + "/Bindings", "rows": p + "/Bindings/Panel"}})
    panel["children"].append(bindings_panel(p))
    return panel


# The actions a player can rebind, in the order of engine/input/InputBindings.h: (row name, action).
BINDINGS = [("Throttle", "throttle"), ("Brake", "brake"), ("Left", "left"), ("Right", "right"),
            ("Hand Brake", "handbrake"), ("Boost", "boost"), ("Back", "back"), ("Repair", "repair"),
            ("Reset", "reset"), ("Skip", "skip"), ("Camera", "camera"), ("Chase", "chase"),
            ("Auto Gear", "autogear")]


def bindings_panel(p):
    """Key and pad rebinding over the settings: a row for each action in three columns, with a key
    button and a pad button showing what is bound (a press waits for the key or button to bind)."""
    b = lambda op, arg=None: [bind(p, "BindingsPanel", op, arg)]

    # Three columns of five rows in a panel the size of the settings (it fits a 4:3 tablet's width
    # and a wide phone's height); the defaults and done buttons take the last column's free places.
    def place(i, width=490):
        column, line = i // 5, i % 5
        return at((0.5, 1), ((column - 1) * 515, -150 - line * 124), (width, TOUCH), (0.5, 1))

    def row(i, name, action):
        small = lambda: {"resizeTextForBestFit": True, "resizeTextMaxSize": 26, "resizeTextMinSize": 14}
        return obj(name, [place(i)], [
            obj("Caption", [rect((0, 0), (0, 1), (0, 0), (140, 0), (0, 0.5)),
                            text(name.upper(), 28, WHITE, "MiddleLeft")]),
            obj("Key", [at((1, 0.5), (-158, 0), (186, TOUCH), (1, 0.5)), image(GREY, PANEL),
                        {"type": "Button", "fields": {"onClick": b("ListenKey", action)}}],
                [obj("Label", [inset(), text("", 26, WHITE, **small())])]),
            obj("Pad", [at((1, 0.5), (0, 0), (150, TOUCH), (1, 0.5)), image(GREY, PANEL),
                        {"type": "Button", "fields": {"onClick": b("ListenPad", action)}}],
                [obj("Label", [inset(), text("", 26, WHITE, **small())])])])

    rows = [row(i, name, action) for i, (name, action) in enumerate(BINDINGS)]
    n = len(BINDINGS)
    return modal("Bindings", "KEYS AND PAD", rows + [
        button("Defaults", place(n), "DEFAULTS", b("Defaults"), GREY, 40),
        button("Done", place(n + 1), "DONE", b("Close"), GREEN, 40),
    ], size=(1560, 860), fill=DARK[:3] + [1])  # opaque: the settings' captions under it would read through


def main_menu(cars):
    canvas_ = canvas([
        main_buttons(),  # first child: hidden while the garage is open
        garage(cars),
        mode_panel(),
        {"prefab": "Achievements Panel", "name": "Achievements Panel", "active": False},
        balances(),  # over the garage and the achievements, under the settings and the popups
        settings_panel(),
        quit_panel(),
        rate_panel(),
    ], ["Main Buttons/Play", "Garage/Confirm/Panel/Buy", "Garage/Video Offer/Panel/Watch", "Garage/Select",
        "Garage/Buy",
        "Mode Panel/Career", "Settings Panel/Bindings/Panel/Done", "Settings Panel/Panel/Close", "Quit Panel/Panel/No", "Rate Panel/Panel/Later"])
    # The garage panel starts shown so that its controller can hide it at start (it does).
    vehicle_list = []
    for i, car in enumerate(cars):
        vehicle_list.append({"vehicle": "Showroom/Stand/Display %d" % i, "vehiclePrice": car["price"],
                             "vehicleSpeed": car["speed"], "vehicleWeight": car["weight"],
                             "vehicleGrip": car["grip"], "vehicleTurbo": car["turbo"], "gem": car["gems"],
                             "type": car["type"], "camDistance": 5.2, "name": car_name(car)})
    g = C + "/Garage"
    menu = obj(MENU, [
        {"type": "MainMenu", "fields": {
            "modePanel": C + "/Mode Panel", "quitPanel": C + "/Quit Panel", "carSelectionMenu": g,
            "tiltCtrl": C + "/Main Buttons/Steering/Tilt", "buttonCtrl": C + "/Main Buttons/Steering/Buttons",
            "SettingPanel": C + "/Settings Panel", "ratePlanel": C + "/Rate Panel",
            "achievementPanel": C + "/Achievements Panel", "mainMenu": C + "/Main Buttons",
            "rateGroup": {"path": C + "/Main Buttons/Rate Group", "component": "CanvasGroup"},
            "coinsText": C + "/Balances/Coins/Coins Text", "gemText": C + "/Balances/Gems/Gems Text"}},
        {"type": "CarSelection", "fields": {
            "vehicleModel": vehicle_list,
            "buy_Btn": g + "/Buy", "selectbutton": g + "/Select", "Leftbtn": g + "/Left", "Rightbtn": g + "/Right",
            "lockScreen": g + "/Lock", "priceBG": g + "/Price", "pricetext": g + "/Price/Amount",
            "cash": g + "/Price/Currency", "coinImage": {"resource": "menu-coin"}, "gemImage": {"resource": "menu-gem"},
            "speedBar": g + "/Stats/Speed Row/Track/Speed", "gripBar": g + "/Stats/Grip Row/Track/Grip",
            "weightBar": g + "/Stats/Weight Row/Track/Weight", "turboBar": g + "/Stats/Turbo Row/Track/Turbo",
            "carselectm": g, "mainmenu": C, "gameMode": C + "/Mode Panel", "videoAdPopUP": g + "/Video Offer",
            "carName": g + "/Name", "pageText": g + "/Page", "confirmPopup": g + "/Confirm",
            "confirmText": g + "/Confirm/Panel/Message", "confirmCurrency": g + "/Confirm/Panel/Currency"}},
        click_source()])
    back = obj("Back Button Input", [
        {"type": "BackButtonInput", "fields": {
            "achievementPanel": C + "/Achievements Panel", "carSelection": g, "modeSelection": C + "/Mode Panel",
            "settingPanel": C + "/Settings Panel", "quitPanel": C + "/Quit Panel", "mainMenu": C + "/Main Buttons",
            "bindingsPanel": C + "/Settings Panel/Bindings",
            # the way out of each popup, topmost first: back closes the popup before the panel under it
            "popups": [C + "/Rate Panel/Panel/Later", g + "/Confirm/Panel/Cancel", g + "/Video Offer/Panel/Close",
                       ACHIEVEMENTS + "/Skip Popup/Close", ACHIEVEMENTS + "/Gem Popup/OK"],
            "audio_": {"path": "Back Button Input", "component": "AudioSource"}}},
        click_source()])
    # The developer screenshot tool (tools/screenshots_) rides on the menu's camera.
    # The camera stands where the car shows clear of the panels at any screen shape: its margins are
    # the panels' room at the screen's edges (left, right, bottom, top) in canvas units.
    framing = {"type": "ShowroomFraming", "fields": {
        "target": [0, 0.75, 0], "extent": [2.55, 1.1], "distance": 6.4, "canvas": C,
        "layouts": [{"panel": g, "margins": [210, 210, 335, 290]},
                    {"margins": [570, 360, 170, 200]}]}}
    cam = camera([-0.9, 1.7, -6.6], [9, 0, 0], [0.08, 0.12, 0.22, 1], fov=42,
                 extra=[framing, {"type": "screenshots_", "fields": {}}])
    write("main-menu.json", [cam] + showroom(cars) + [canvas_, menu, back])


# ---- level selection ----

LEVELS = 16
PAGE = 8
PAGES = (LEVELS + PAGE - 1) // PAGE


LEVEL_OPEN = [1, 0.9375, 0.78125, 1]  # won, open and locked levels each take their own colour
LEVEL_WON = [0.75, 0.9375, 0.6875, 1]
LEVEL_LOCKED = [0.4375, 0.4375, 0.5, 1]


def level_button(n):
    slot = (n - 1) % PAGE
    col, row = slot % 4, slot // 4
    x, y = (col - 1.5) * 300, 130 - row * 260
    return obj(str(n), [at((0.5, 0.5), (x, y), (250, 220)), image(LEVEL_OPEN, PANEL),
                        {"type": "Button", "fields": {"onClick": [
                            bind("Level Screen", "GameSounds", "PlayClickSound"),
                            bind("Canvas/Grid/%d" % n, "LevelSelection", "LevelChange")]}},
                        {"type": "LevelSelection", "fields": {"wonColor": LEVEL_WON, "openColor": LEVEL_OPEN,
                                                              "lockedColor": LEVEL_LOCKED}}],
               [obj("Label", [stretch(), text(str(n), 96, [0.36, 0.04, 0.04, 1], resizeTextForBestFit=True,
                                              resizeTextMaxSize=110)]),
                obj("Lock", [at((0.5, 0.5), (0, 0), (110, 110)), image([0.25, 0.2, 0.2, 1],
                                                                        {"resource": "menu-lock"})]),
                # the medal of the best run and the best time, shown once the level is won
                obj("Medal", [at((1, 1), (-14, -14), (64, 64), (1, 1)), image(GOLD, {"resource": "menu-medal"})],
                    active=False),
                obj("Best", [at((0.5, 0), (0, 10), (230, 44), (0.5, 0)), text("00.00 s", 30, [0.2, 0.1, 0.08, 1])],
                    active=False)],
               active=n <= PAGE)


def level_selection():
    screen = lambda op: [bind("Level Screen", "LevelScreen", op)]
    grid = obj("Grid", [at((0.5, 0.5), (0, -30), (1220, 520)),
                        {"type": "Animator", "fields": {"duration": 0.22, "slides": [
                            {"parameter": "State", "value": 2, "from": [900, 0], "to": [0, -30]},
                            {"parameter": "State", "value": 1, "from": [-900, 0], "to": [0, -30]}]}}],
               [level_button(n) for n in range(1, LEVELS + 1)])
    side = lambda anchor, x, name, op, turn: obj(name, [
        at(anchor, (x, -30), (130, 170)), image([0, 0, 0, 0.6], PANEL),
        {"type": "Button", "fields": {"onClick": screen(op)}}],
        [obj("Arrow", [at((0.5, 0.5), (0, 0), (90, 90)), image(WHITE, {"resource": "menu-arrow"})],
             transform={"rotation": [0, 0, turn]})])
    # which kept run the levels' ghost is: the player's best or the autopilot's
    ghost = button("Ghost", at((1, 1), (-40, -36), (340, TOUCH), (1, 1)), "GHOST: MY BEST",
                   [bind("Canvas/Ghost", "GhostSetting", "ToggleGhostRun")], GREY, 34)
    ghost["components"].append({"type": "GhostSetting", "fields": {"choiceText": "Canvas/Ghost/Label"}})
    canvas_ = canvas([
        obj("Background", [stretch(), image([0.1, 0.15, 0.28, 1])]),
        obj("Title", [at((0.5, 1), (0, -40), (1100, 120), (0.5, 1)), text("CHOOSE A LEVEL", 84, GOLD)]),
        grid,
        side((0, 0.5), 60, "Previous", "Previous", 180),
        side((1, 0.5), -60, "Next", "Next", 0),
        # the page shown, in the garage's look; the arrow toward a missing page cannot be pressed
        obj("Page", [at((0.5, 0.5), (0, -312), (300, 50), (0.5, 1)), text("1 / %d" % PAGES, 36, WHITE)]),
        button("Back", at((0, 1), (40, -36), (200, TOUCH), (0, 1)), "BACK", screen("BackToMenu"), GREY),
        ghost,
    ], ["Grid/1"])
    level_screen = obj("Level Screen", [{"type": "LevelScreen", "fields": {
                                            "levelButtons": "Canvas/Grid", "pageText": "Canvas/Page",
                                            "previousButton": "Canvas/Previous", "nextButton": "Canvas/Next"}},
                                        click_source(), {"type": "GameSounds", "fields": {"cilckSound": CLICK}}])
    cam = camera([0, 1, -10], [0, 0, 0], [0.05, 0.07, 0.12, 1])
    write("level-selection.json", [cam, canvas_, level_screen])


def main():
    make_pictures()
    cars = jsonfile.read(os.path.join(RESOURCES, "garage.json"))["cars"]
    main_menu(cars)
    level_selection()


if __name__ == "__main__":
    main()
