#!/usr/bin/env bash
# Renders the glTF models in the game at 1280 x 720: the garage's eight cars on their stand
# (garage-<car>.png) and a level of each theme with its props, a few seconds into an autopilot run
# (theme-<theme>.png).
# Usage: docs/screenshots/make-model-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${1:-$here/../../build/release/app/stunt-rings}"
data="$(mktemp -d)"; script="$(mktemp)"; trap 'rm -rf "$data" "$script"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A first launch accepts the consent; the shots are later launches.
printf '@10 click "Canvas/Consent Popup/Accept"\n' >"$script"
"$exe" run --headless --data-dir "$data" --frames 50 --script "$script" >/dev/null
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
