#!/usr/bin/env bash
# Renders the effects in shipped levels at 1280x720: a hand-brake drift with tyre smoke and skid
# marks (Level 3, asphalt), a jump landing with its puff (Level 7), a crash into the wall with sparks
# (Level 1), the boost flame (Level 1) and a ring bursting as the autopilot passes it (Level 1):
# effects-drift.png, effects-jump.png, effects-crash.png, effects-boost.png, effects-ring-burst.png.
# Usage: docs/screenshots/make-effects-shots.sh [build/release/app/stunt-rings]
# (SHOTS="effects-jump effects-boost" renders only those.)
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"

# shot NAME SCENE SECONDS SCRIPT-LINES...: the picture at that game time, at 20 frames a second.
shot() {
  local name="$1" scene="$2" seconds="$3"; shift 3
  if [ -n "${SHOTS:-}" ] && [[ " $SHOTS " != *" $name "* ]]; then return 0; fi
  printf '%s\n' "$@" >"$work/$name.txt"
  local frames; frames="$(awk -v s="$seconds" 'BEGIN { printf "%d", s / 0.05 }')"
  "$exe" screenshot --data-dir "$work/$name" --scene "$scene" --frames "$frames" --frame-dt 0.05 \
    --width 1280 --height 720 --script "$work/$name.txt" --out "$here/$name.png" | grep '^screenshot:'
}
# The driving camera, set a little wider and higher for each picture.
shot effects-drift "Level 3" 5.9 '@0 key down up' '@0.1s set tag:MainCamera OrbitCamera.distance 10' \
  '@0.1s set tag:MainCamera OrbitCamera.height 3' '@0.1s set tag:MainCamera OrbitCamera.pitch 20' \
  '@4s key down left' \
  '@4s key down space' '@4s set tag:MainCamera OrbitCamera.lookX -0.55' '@4s set tag:MainCamera OrbitCamera.lookY 0.45' &
shot effects-jump "Level 7" 7.95 '@0 key down up' '@0.1s set tag:MainCamera OrbitCamera.distance 12' \
  '@0.1s set tag:MainCamera OrbitCamera.height 4' '@0.1s set tag:MainCamera OrbitCamera.pitch 22' \
  '@6.8s set tag:MainCamera OrbitCamera.lookX 0.8' '@6.8s set tag:MainCamera OrbitCamera.lookY 0.4'
wait
shot effects-crash "Level 1" 11.1 '@0 key down up' '@0.1s set tag:MainCamera OrbitCamera.distance 9' \
  '@0.1s set tag:MainCamera OrbitCamera.height 2.8' '@10s set tag:MainCamera OrbitCamera.lookX 0.6' \
  '@10s set tag:MainCamera OrbitCamera.lookY 0.5' &
shot effects-boost "Level 1" 2.6 '@0 key down up' '@0.1s set tag:MainCamera OrbitCamera.distance 7' \
  '@0.1s set tag:MainCamera OrbitCamera.height 1.6' '@0.1s set tag:MainCamera OrbitCamera.pitch 8' \
  '@0.1s set tag:MainCamera OrbitCamera.lookX -0.45' '@0.1s set tag:MainCamera OrbitCamera.lookY 0.6' \
  '@1s key down n'
wait
shot effects-ring-burst "Level 1" 4.5 '@0 autopilot on' '@0.1s set tag:MainCamera OrbitCamera.distance 12' \
  '@0.1s set tag:MainCamera OrbitCamera.height 3' '@3s set tag:MainCamera OrbitCamera.lookX 0.6' \
  '@3s set tag:MainCamera OrbitCamera.lookY 0.4'
