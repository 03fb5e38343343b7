#!/usr/bin/env bash
# Renders the main menu in its showroom, the achievements panel, the garage with its purchase
# confirmation, the settings with the driving controls and the key and pad rebinding over them, each
# at 16:9 (1920x1080), a phone's 19.5:9 (2340x1080) and a tablet's 4:3 (1600x1200):
# menu-main-*.png, menu-achievements-*.png, menu-garage-*.png, menu-settings-*.png and
# menu-bindings-*.png beside this script.
# Usage: docs/screenshots/make-menu-panel-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
accept_consent "$work"
shot() { # name, script lines...
  local name="$1"; shift
  printf '%s\n' "$@" >"$work/$name.txt"
  for size in 1920x1080 2340x1080 1600x1200; do
    "$exe" screenshot --data-dir "$work" --scene "Main Menu" --frames 40 --frame-dt 0.033333 \
      --width "${size%x*}" --height "${size#*x}" --script "$work/$name.txt" --out "$here/$name-$size.png"
  done
}
shot menu-main "@1 set pref Coins int 5000" "@1 set pref Gems int 4"
# Tier 2 with some progress: the second row reached, the first collected.
shot menu-achievements "@1 set pref TierNo int 1" "@1 set pref Achievement0 int 1" "@1 set pref CarRepaired float 3" \
  "@1 set pref LevelRestarted float 12" "@1 set pref Levels float 1" "@1 set pref Coins int 4200" \
  '@5 click "Canvas/Main Buttons/Achievements"'
shot menu-garage "@1 set pref Coins int 5000" '@5 click "Canvas/Main Buttons/Play"' '@6 click "Canvas/Garage/Right"' \
  '@7 click "Canvas/Garage/Buy"'
shot menu-settings "@1 set pref TiltDeadZone float 0.1" '@5 click "Canvas/Main Buttons/Settings"'
# The throttle waiting for a key, the hand brake on a pad's A.
shot menu-bindings '@5 click "Canvas/Main Buttons/Settings"' '@6 click "Canvas/Settings Panel/Panel/Keys"' \
  '@7 click "Canvas/Settings Panel/Bindings/Panel/Hand Brake/Pad"' '@9 pad down a' '@10 pad up a' \
  '@11 click "Canvas/Settings Panel/Bindings/Panel/Throttle/Key"'
