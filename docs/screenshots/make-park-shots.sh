#!/usr/bin/env bash
# Renders the free-ride park at 1280x720 from four fixed cameras (the HUD hidden, the chase camera
# left out): free-ride-park-start.png (the start straight, its kickers and the stunt tower on the
# rim), free-ride-park-pad.png (the drift pad painted as a skid pad), free-ride-park-mega.png (the
# mega ramp's kicker on its steel) and free-ride-park-kickers.png (the big kicker on its supports). With SUFFIX set, the files end in it (free-ride-park-start-before.png).
# Usage: docs/screenshots/make-park-shots.sh [build/release/app/stunt-rings] [core|es]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
gl="${2:-core}"
suffix="${SUFFIX:-}"
for view in start pad mega kickers; do
    rm -rf "$work/assets"; cp -r "$here/../../assets" "$work/assets"
    python3 - "$work/assets/scenes/free-ride.json" "$view" <<'PY'
import json, sys
path, view = sys.argv[1], sys.argv[2]
cameras = {"start": ([-14, 7, -12], [6, 28, 0]), "pad": ([8, 14, 60], [16, 40, 0]),
           "mega": ([-128, 6, -52], [4, -30, 0]), "kickers": ([22, 3, 112], [4, -55, 0])}
scene = json.load(open(path))
for o in scene["objects"]:
    if o.get("name") == "Main Camera":
        o["transform"] = {"position": cameras[view][0], "rotation": cameras[view][1]}
        o["components"] = [c for c in o["components"] if c["type"] in ("Camera", "AudioListener")]
    if o.get("prefab") == "Gameplay Canvas":
        o["active"] = False
json.dump(scene, open(path, "w"))
PY
    "$exe" screenshot --assets "$work/assets" --data-dir "$work/data" --gl "$gl" --frames 30 --scene 3 \
        --out "$here/free-ride-park-$view$suffix.png"
done
