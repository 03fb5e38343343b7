#!/usr/bin/env bash
# Renders the gameplay HUD in a career level at a phone's 19.5:9 (2340x1080), a tablet's 4:3
# (1600x1200) and 16:9 (1280x720), the same on a desktop driven by the keys (the touch controls
# stepped aside), a level's opening under the start gantry, a speed trap's panel, the finish banner
# of a won level, the pause panel, the level-complete and level-failed popups, the main menu and the
# level selection: hud-*.png, popup-*.png and menu-*.png beside this script.
# Usage: docs/screenshots/make-hud-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
# A first launch accepts the consent; the shots are later launches.
accept_consent "$work"
shot() { # name, scene, frames, width, height, script lines...
  local name="$1" scene="$2" frames="$3" w="$4" h="$5"; shift 5
  printf '%s\n' "@1 set pref Mode text Career" "$@" >"$work/$name.txt"
  "$exe" screenshot --data-dir "$work" --scene "$scene" --frames "$frames" --frame-dt 0.033333 \
    --width "$w" --height "$h" --script "$work/$name.txt" --out "$here/$name.png"
}
# Driving: the autopilot takes the car through the first ring, so the gauges and the map move.
drive=("@2 autopilot on")
shot hud-2340x1080 "Level 3" 150 2340 1080 "${drive[@]}"
shot hud-1600x1200 "Level 3" 150 1600 1200 "${drive[@]}"
shot hud-1280x720 "Level 3" 150 1280 720 "${drive[@]}"
keys=("${drive[@]}" "@3s key down up")
shot hud-keys-2340x1080 "Level 3" 150 2340 1080 "${keys[@]}"
shot hud-keys-1600x1200 "Level 3" 150 1600 1200 "${keys[@]}"
shot hud-keys-1280x720 "Level 3" 150 1280 720 "${keys[@]}"
shot hud-start-1280x720 "Level 1" 20 1280 720
# Level 4's speed trap, the countdown and the ring counter share the one panel, past the first trap.
shot hud-speed-trap-1600x1200 "Level 4" 600 1600 1200 "${drive[@]}"
# Five gem skips reach the last ring; the shot is half a second into the reward's delay.
shot hud-finish-1280x720 "Level 1" 63 1280 720 "@1 set pref Gems int 9" \
  '@0.3s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@0.6s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@0.9s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@1.2s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@1.5s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem'
shot popup-pause "Level 3" 40 1280 720 '@1s click "Gameplay Canvas/HUD/Pause"'
shot popup-level-complete "Level 1" 260 1280 720 "@1 set pref Gems int 9" \
  '@0.5s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@1s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@1.5s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@2s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem' \
  '@2.5s call "Gameplay Canvas" CanvasManager_.skipCheckPoint_Gem'
shot popup-level-failed "Level 3" 90 1280 720 '@2 set "Level Manager" LevelManager.leveltime 1'
shot popup-skip "Level 3" 30 1280 720 '@0.5s click "Gameplay Canvas/HUD/Skip"'
shot menu-main "Main Menu" 120 1280 720
shot menu-levels "Level Selection" 30 1280 720
