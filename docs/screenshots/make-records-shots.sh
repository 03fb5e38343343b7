#!/usr/bin/env bash
# Renders the career records at a phone's 19.5:9 (2340x1080), 16:9 (1280x720) and a tablet's 4:3
# (1600x1200): the level-complete popup after level 1 beat a stored best time
# (popup-records-*.png), and the level list with level 1 won (gold medal, best time), level 2
# won without a medal, level 3 open and the rest locked (menu-levels-records-*.png).
# Usage: docs/screenshots/make-records-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
accept_consent "$work"
shot() { # name, scene, frames, width, height, script lines...
  local name="$1" scene="$2" frames="$3" w="$4" h="$5"; shift 5
  printf '%s\n' "@0 set pref Mode text Career" "$@" >"$work/$name.txt"
  "$exe" screenshot --data-dir "$work" --scene "$scene" --frames "$frames" --frame-dt 0.02 \
    --width "$w" --height "$h" --script "$work/$name.txt" --out "$here/$name.png" --draw-last 5
}
for size in 2340x1080 1280x720 1600x1200; do
  w="${size%x*}"; h="${size#*x}"
  shot "popup-records-$size" "Level 1" 2400 "$w" "$h" "@0 set pref BestTime1 float 44.8" "@0 autopilot on"
  shot "menu-levels-records-$size" "Level Selection" 20 "$w" "$h" "@0 set pref LevelComplete int 3" \
    "@0 set pref BestTime1 float 41.32" "@0 set pref BestTime2 float 61.5"
done
