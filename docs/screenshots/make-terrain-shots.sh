#!/usr/bin/env bash
# Renders the terrain at 1280x720 from a fixed camera above the track (the HUD hidden, the chase
# camera left out): free-ride-terrain.png (the stunt park's flat ground and the hills round it) and
# harbour-theme.png (level 7 dressed in "Theme Harbour": concrete docks, sandy shore, the sea).
# Usage: docs/screenshots/make-terrain-shots.sh [build/release/app/stunt-rings] [core|es]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
gl="${2:-core}"
cp -r "$here/../../assets" "$work/assets"
python3 - "$work/assets/scenes" <<'PY'
import json, sys
folder = sys.argv[1]
def stage(file, position, euler, theme=None):
    path = folder + "/" + file
    scene = json.load(open(path))
    for o in scene["objects"]:
        if o.get("name") == "Main Camera":
            o["transform"] = {"position": position, "rotation": euler}
            o["components"] = [c for c in o["components"] if c["type"] in ("Camera", "AudioListener")]
        if o.get("prefab") == "Gameplay Canvas":
            o["active"] = False
        if theme and o.get("name") == "Theme":
            o["prefab"] = theme
    json.dump(scene, open(path, "w"))
stage("free-ride.json", [-40, 9, 130], [2, 15, 0])
stage("level-07.json", [60, 24, 230], [11, 25, 0], "Theme Harbour")
PY
shot() { "$exe" screenshot --assets "$work/assets" --data-dir "$work/data" --gl "$gl" --frames 30 "$@"; }
shot --scene 3 --out "$here/free-ride-terrain.png"
shot --scene "Level 7" --out "$here/harbour-theme.png"
