#!/usr/bin/env python3
"""Writes the achievements panel prefab (assets/resources/"Achievements Panel.json", placed in the main
menu, laid out for its 1920 x 1080 canvas) and its read-only copy in the pause panel of
assets/resources/"Gameplay Canvas.json" (the object "Achievements" inside "Pause Panel", laid out for
the gameplay canvas's 1280 x 720; the rest of that prefab is left as it is).
Standard library only. Usage: assets/resources/make-achievement-panels.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import jsonfile  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Both panels are laid out here in 1280 x 720 canvas units; the menu's panel is scaled up to its canvas.

def rt(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "fields": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}}
def full():
    return rt([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])
def img(color, ray=True):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": ray}}
def txt(s, size, color, align="MiddleCenter", best=None):
    f = {"text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if best:
        f.update({"resizeTextForBestFit": True, "resizeTextMinSize": best[0], "resizeTextMaxSize": best[1]})
    return {"type": "Text", "fields": f}
def btn(calls):
    return {"type": "Button", "fields": {"onClick": calls}}
def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "op": op}
    if arg is not None: c["arg"] = arg
    return c
def obj(name, comps, children=None, active=None):
    o = {"name": name, "components": comps}
    if active is not None: o["active"] = active
    if children: o["children"] = children
    return o
def label(s, size=24, color=[1, 1, 1, 1]):
    return obj("Label", [full(), txt(s, size, color)])

WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.8, 0.1, 1]
GEM = [0.45, 0.85, 1.0, 1]
MUTED = [0.72, 0.76, 0.84, 1]
DISPLAY, BODY = "Bebas Neue", "Inter SemiBold"  # the menus' faces: titles, captions and numbers; sentences
ROOT = "Achievements Panel"
MGR = ROOT + "/Achievement Manager"

def row(i, y):
    """Row i of the panel (its name is its position): statement, progress, reward beside the coin,
    collect, done mark, skip."""
    p = MGR + "/Rows/" + str(i)
    return obj(str(i), [
        rt([0.5, 1], [0.5, 1], [0.5, 1], [0, y], [1040, 124]),
        img([0.12, 0.15, 0.25, 0.92]),
        {"type": "AchievementData", "fields": {
            "Title": p + "/Title", "Reward": p + "/Reward/Amount", "Progress": p + "/Progress",
            "skipBtn": p + "/Skip",
            "collectBtn": p + "/Collect", "completeImage": p + "/Done", "collectImg": p + "/Collect",
            "AchievementManager_": MGR}}], [
        obj("Title", [rt([0, 0.5], [0, 0.5], [0, 0.5], [24, 14], [540, 70]),
                      txt("", 26, WHITE, "MiddleLeft", [14, 26])]),
        obj("Progress", [rt([0, 0.5], [0, 0.5], [0, 0.5], [24, -36], [540, 36]),
                         txt("0 / 0", 26, MUTED, "MiddleLeft")]),
        obj("Reward", [rt([0, 0.5], [0, 0.5], [0, 0.5], [580, 0], [170, 60])], [
            obj("Coin", [rt([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [40, 40]),
                         {"type": "Image", "fields": {"color": WHITE, "sprite": {"resource": "menu-coin"},
                                                      "raycastTarget": False}}]),
            obj("Amount", [rt([0, 0], [1, 1], [0.5, 0.5], [24, 0], [-48, 0]),
                           txt("0", 32, GOLD, "MiddleLeft", [16, 32])])]),
        obj("Collect", [rt([1, 0.5], [1, 0.5], [1, 0.5], [-148, 0], [140, 80]),
                        img([0.47058824, 0, 0, 1]), btn([call(p, "AchievementData", "collectbtn_")])],
            [label("COLLECT", 22)]),
        obj("Done", [rt([1, 0.5], [1, 0.5], [1, 0.5], [-148, 0], [140, 80]), img([0.16, 0.7, 0.3, 0.95], False)],
            [label("DONE", 24)], active=False),
        obj("Skip", [rt([1, 0.5], [1, 0.5], [1, 0.5], [-16, 0], [120, 80]), img([0.3, 0.32, 0.38, 0.9]),
                     btn([call(MGR, "AchievementManager", "SkipObject", i),
                          call(MGR, "AchievementManager", "SkipPopUP", True)])],
            [obj("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [-16, 0], [-32, 0]), txt("SKIP 3", 22, GEM)]),
             obj("Gem", [rt([1, 0.5], [1, 0.5], [1, 0.5], [-8, 0], [28, 28]),
                         {"type": "Image", "fields": {"color": WHITE, "sprite": {"resource": "menu-gem"},
                                                      "raycastTarget": False}}])]),
    ])

def popup(name, title, body, buttons):
    # children: 0 frame, 1 title, 2 body, 3.. buttons (the skip confirmation's confirm button is the 4th)
    return obj(name, [full(), img([0, 0, 0, 0.7])], [
        obj("Frame", [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [620, 360]), img([0.08, 0.1, 0.18, 0.97])]),
        obj("Title", [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 125], [560, 60]), txt(title, 40, GOLD)]),
        obj("Message", [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 30], [560, 110]),
                        txt(body, 26, WHITE, "MiddleCenter", [16, 26])]),
    ] + buttons, active=False)

def button_obj(name, x, color, text, calls, w=240):
    return obj(name, [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [x, -110], [w, 80]), img(color), btn(calls)],
               [label(text, 26)])

# The menu's own balance pills stay shown above the panel, so the panel has none of its own.
manager = obj("Achievement Manager", [full(), {"type": "AchievementManager", "fields": {
        "skipPopUP": MGR + "/Skip Popup", "gemPopUP": MGR + "/Gem Popup", "tierText": MGR + "/Tier"}}], [
    obj("Title", [rt([0.5, 1], [0.5, 1], [0.5, 1], [0, -18], [560, 60]), txt("ACHIEVEMENTS", 54, GOLD)]),
    obj("Tier", [rt([0.5, 1], [0.5, 1], [0.5, 1], [0, -76], [560, 36]), txt("TIER 1 / 11", 30, WHITE)]),
    obj("Rows", [rt([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -28], [1040, 420])],
        [row(0, 0), row(1, -146), row(2, -292)]),
    popup("Skip Popup", "SKIP THIS GOAL?", "It counts as done for 3 gems and pays no coins.", [
        button_obj("Confirm", -135, [0.16, 0.7, 0.3, 0.95], "SKIP - 3 GEMS",
                   [call(MGR, "AchievementManager", "skipButton")]),
        button_obj("Close", 135, [0.3, 0.32, 0.38, 0.9], "CANCEL",
                   [call(MGR, "AchievementManager", "SkipPopUP", False)]),
    ]),
    popup("Gem Popup", "TIER COMPLETE!", "+6 GEMS\nThe next three goals are open.", [
        button_obj("OK", 0, [0.16, 0.7, 0.3, 0.95], "GREAT", [call(MGR, "AchievementManager", "GempPopUPBtn_")]),
    ]),
])

def skin_menu_panel(o):
    """The menus' skin on the main menu's panel: rounded panels and buttons with a faint light border,
    the display face for titles, captions and numbers, the text face for goals and messages."""
    comps = {c["type"]: c["fields"] for c in o["components"]}
    image_ = comps.get("Image")
    if image_ and "sprite" not in image_ and o["name"] not in (ROOT, "Skip Popup", "Gem Popup"):
        image_.update({"cornerRadius": 32 if o["name"] == "Frame" else 16, "borderWidth": 2,
                       "borderColor": [1, 1, 1, 0.16]})
    if "Text" in comps:
        sentence = o["name"] == "Message" or (o["name"] == "Title" and comps["Text"]["text"] == "")
        comps["Text"]["font"] = BODY if sentence else DISPLAY
    for c in o.get("children", []):
        skin_menu_panel(c)
    return o


def scaled(o, k):
    """The tree laid out for a canvas k times larger (the menu's 1920 x 1080 against 1280 x 720)."""
    for c in o.get("components", []):
        f = c["fields"]
        if c["type"] == "RectTransform":
            f["anchoredPosition"] = [round(v * k) for v in f["anchoredPosition"]]
            f["sizeDelta"] = [round(v * k) for v in f["sizeDelta"]]
        if c["type"] == "Image":
            for key in ("cornerRadius", "borderWidth"):
                if key in f: f[key] = round(f[key] * k)
        if c["type"] == "Text":
            for key in ("fontSize", "resizeTextMinSize", "resizeTextMaxSize"):
                if key in f: f[key] = round(f[key] * k)
    for c in o.get("children", []):
        scaled(c, k)
    return o

def panel():
    back = obj("Back", [rt([0, 1], [0, 1], [0, 1], [24, -24], [150, 80]), img([0.3, 0.32, 0.38, 0.9]),
                        {"type": "MainMenuMessage", "fields": {}},
                        btn([call(ROOT + "/Back", "MainMenuMessage", "Send", "achieveBackbtn_")])],
               [label("BACK", 26)])
    return {"objects": [scaled(skin_menu_panel(obj(ROOT, [full(), img([0.03, 0.05, 0.1, 0.96]),
                                                          {"type": "AchievementEffect", "fields": {"panel": ROOT}}],
                                                   [back, manager])), 1.5)]}

# --- the read-only copy in the pause panel ---
PROOT = "Gameplay Canvas/Pause Panel/Achievements"
def prow(i, y):
    p = PROOT + "/" + str(i)
    return obj(str(i), [rt([0.5, 1], [0.5, 1], [0.5, 1], [0, y], [324, 104]), img([0.12, 0.15, 0.25, 0.92], False),
                        {"type": "AchievementData", "fields": {"Title": p + "/Title", "completeImage": p + "/Done",
                                                               "pausePanel": True}}], [
        obj("Title", [rt([0, 0], [1, 1], [0.5, 0.5], [-36, 0], [-92, -12]), txt("", 22, WHITE, "MiddleLeft", [12, 22])]),
        obj("Done", [rt([1, 0.5], [1, 0.5], [1, 0.5], [-12, 0], [52, 52]), img([0.16, 0.7, 0.3, 0.95], False)],
            [label("OK", 22)], active=False),
    ])
pause = obj("Achievements", [rt([1, 0.5], [1, 0.5], [1, 0.5], [-24, 0], [344, 440]), img([0.08, 0.1, 0.18, 0.94]),
                             {"type": "AchievementManager", "fields": {"pausePanel": True}}], [
    obj("Title", [rt([0.5, 1], [0.5, 1], [0.5, 1], [0, -14], [324, 40]), txt("ACHIEVEMENTS", 28, GOLD)]),
    prow(0, -64), prow(1, -188), prow(2, -312),
])

def skin_pause_copy(o):
    """The gameplay HUD's skin on the pause panel's copy: a rounded panel and rows, the display face
    for the title and the tick, the text face for the goals."""
    comps = {c["type"]: c["fields"] for c in o["components"]}
    if "Image" in comps:
        comps["Image"]["cornerRadius"] = 32 if o["name"] == "Achievements" else 16
        if o["name"] == "Achievements":
            comps["Image"].update({"color": [0.07, 0.09, 0.14, 0.92], "borderWidth": 2,
                                   "borderColor": [1, 1, 1, 0.14]})
    if "Text" in comps:
        goal = o["name"] == "Title" and comps["Text"]["text"] == ""
        comps["Text"]["font"] = "Inter SemiBold" if goal else "Bebas Neue"
    for c in o.get("children", []):
        skin_pause_copy(c)


skin_pause_copy(pause)


def write_panel():
    print(jsonfile.write(os.path.join(HERE, "Achievements Panel.json"), panel()))


def write_pause_copy():
    path = os.path.join(HERE, "Gameplay Canvas.json")
    doc = jsonfile.read(path)
    pause_panel = next(c for c in doc["objects"][0]["children"] if c["name"] == "Pause Panel")
    kids = [c for c in pause_panel["children"] if c["name"] != "Achievements"]
    pause_panel["children"] = [pause] + kids
    print(jsonfile.write(path, doc))


if __name__ == "__main__":
    write_panel()
    write_pause_copy()
