#!/usr/bin/env bash
# Renders the glTF models in the game at 1280 x 720: the garage's eight cars on their stand
# (garage-<car>.png) and a level of each theme with its props, a few seconds into an autopilot run
# (theme-<theme>.png).
# Usage: docs/screenshots/make-model-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
data="$work/data"; script="$work/script.txt"
# A first launch accepts the consent; the shots are later launches.
accept_consent "$data"
cars=(sprinter drifter brute rocket buggy muscle pickup prototype)
for i in "${!cars[@]}"; do
  printf '@150 click "Canvas/Main Buttons/Play"\n' >"$script"
  for ((n = 0; n < i; n++)); do printf '@%d click "Canvas/Garage/Right"\n' $((152 + n)) >>"$script"; done
  "$exe" screenshot --data-dir "$data" --frames 260 --script "$script" --out "$here/garage-${cars[$i]}.png" >/dev/null
done
for shot in "meadow 1" "desert 2" "city 3" "snow 4" "dusk 15"; do
  set -- $shot
  printf '@1 autopilot on\n' >"$script"
  "$exe" screenshot --data-dir "$data" --scene "Level $2" --frames 240 --draw-last 1 --script "$script" \
    --out "$here/theme-$1.png" >/dev/null
done
