#!/usr/bin/env python3
"""Makes the sample cross-promotion server in this folder, laid out as the server is: the remote
settings of this game (wp-content/appsremotesettings/Stunt_Rings.txt), its creative group
(wp-content/creatives/stunt_rings_group.txt), the app list (wp-content/AppsList.txt) and the
creative pictures of the makers' other games (wp-content/creatives/pictures/*.png, 192 x 192).
Picture addresses in the app list are relative to the list, so the folder works as file URLs from
the assets and served over HTTP (`stunt-rings promo serve assets/promo`).
Standard library only. Usage: assets/promo/make-promo.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))  # assets/, which holds genlib
sys.dont_write_bytecode = True

from genlib import jsonfile, png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 192
STORE = "https://play.google.com/store/apps/details?id="
APP_STORE = "https://apps.apple.com/app/id"


def picture(path, pixel):
    png.write_pixels(path, SIZE, SIZE, pixel, png.RGB)
    print(os.path.relpath(path, HERE))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def framed(inner, top, bottom, accent):
    """A rounded card: a vertical gradient, the emblem drawn by `inner`, a light rim."""
    def pixel(x, y):
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        c = mix(top, bottom, v)
        c = inner(u, v, c, accent)
        edge = min(u, v, 1 - u, 1 - v)
        if edge < 0.025:
            c = mix(c, (250, 250, 245), 0.8)
        return c
    return pixel


def ring(u, v, c, accent):  # a stunt ring over a ramp
    d = math.hypot(u - 0.5, v - 0.42)
    if 0.2 < d < 0.27:
        c = mix(accent, (255, 255, 255), (0.27 - d) * 6)
    if v > 0.72 + (0.5 - u) * 0.3:
        c = mix((40, 42, 52), (70, 72, 86), u)
    return c


def mountain(u, v, c, accent):  # a jump over a peak, with the sun behind
    if math.hypot(u - 0.7, v - 0.3) < 0.12:
        c = mix(accent, (255, 250, 220), 0.4)
    if v > 0.55 + abs(u - 0.45) * 0.9:
        c = mix((60, 80, 70), (30, 40, 36), v)
    if abs(v - (0.35 + (u - 0.2) ** 2 * 1.4)) < 0.018 and 0.15 < u < 0.8:
        c = (250, 250, 250)
    return c


def skid(u, v, c, accent):  # drift marks in an S
    s = 0.5 + 0.22 * math.sin(v * 7.0)
    for off in (-0.05, 0.05):
        if abs(u - s - off) < 0.018:
            c = mix(c, (20, 20, 24), 0.85)
    if math.hypot(u - 0.5, v - 0.86) < 0.07:
        c = accent
    return c


def stripes(u, v, c, accent):  # a ramp in chevrons
    if v > 0.3 + (1 - u) * 0.45:
        c = accent if int((u + v) * 10) % 2 == 0 else mix(accent, (20, 20, 30), 0.6)
    return c


def main():
    pictures = {
        "sky_jump_1": framed(mountain, (90, 170, 240), (230, 240, 255), (255, 200, 80)),
        "sky_jump_2": framed(ring, (60, 130, 220), (180, 220, 250), (255, 160, 40)),
        "drift_king_1": framed(skid, (240, 110, 60), (250, 210, 120), (255, 240, 90)),
        "ramp_rush_1": framed(stripes, (40, 40, 70), (120, 80, 160), (255, 210, 60)),
        "ramp_rush_2": framed(ring, (30, 30, 50), (90, 60, 140), (120, 230, 255)),
        "ramp_rush_3": framed(mountain, (20, 20, 40), (60, 50, 90), (200, 120, 255)),
        "stunt_rings_1": framed(ring, (20, 40, 90), (60, 120, 200), (255, 120, 40)),
    }
    for name, pixel in pictures.items():
        picture(os.path.join(HERE, "wp-content", "creatives", "pictures", name + ".png"), pixel)

    def pics(*names):
        return ["creatives/pictures/%s.png" % n for n in names]

    apps = [
        ("Stunt Rings", "com.stuntrings.game", "1700000001", pics("stunt_rings_1")),
        ("Sky Jump", "com.stuntrings.skyjump", "1700000002", pics("sky_jump_1", "sky_jump_2")),
        ("Drift King", "com.stuntrings.driftking", "1700000003", pics("drift_king_1")),
        ("Ramp Rush", "com.stuntrings.ramprush", "1700000004", pics("ramp_rush_1", "ramp_rush_2", "ramp_rush_3")),
    ]
    files = {
        "wp-content/appsremotesettings/Stunt_Rings.txt": {
            "sorelAdsIOS": "5100002", "sorelAdsGP": "5100001",
            "veltoIOSAppID": "stuntrings-test~2000", "veltoIOSInterstitial": "stuntrings-test/2002",
            "veltoIOSRewarded": "stuntrings-test/2003", "veltoIOSBanner": "stuntrings-test/2001",
            "veltoIOSNative": "stuntrings-test/2004",
            "veltoGPAppID": "stuntrings-test~1000", "veltoGPInterstitial": "stuntrings-test/1002",
            "veltoGPRewarded": "stuntrings-test/1003", "veltoGPBanner": "stuntrings-test/1001",
            "veltoGPNative": "stuntrings-test/1004",
            "creativeGroup": "stunt_rings_group",
        },
        "wp-content/creatives/stunt_rings_group.txt": {
            "appNames_GP": ["Stunt Rings", "Sky Jump", "Drift King", "Ramp Rush"],
            "appNames_IOS": ["Ramp Rush", "Sky Jump", "Stunt Rings", "Drift King"],
        },
        "wp-content/AppsList.txt": {
            "gameList": [{"name": n, "playStoreLink": STORE + gp, "appStoreLink": APP_STORE + ios, "imageUrls": p}
                         for n, gp, ios, p in apps],
        },
    }
    for rel, content in files.items():
        path = os.path.join(HERE, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        jsonfile.write(path, content, indent=2)
        print(rel)


if __name__ == "__main__":
    main()
