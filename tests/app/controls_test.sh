#!/usr/bin/env bash
# Playing without a touch screen, end to end through the real executable and scenes: a first career
# run with a gamepad alone, and the touch-only driving buttons worked by their keys and pad buttons.
set -u
exe="$1"; scripts="$2"
source "$(dirname "$0")/check.sh"

check "gamepad only: consent, garage, Career, level 1 paused with Start and B, the result popup" 0 "" \
  play_fresh gamepad-only.txt 4010
check "the driving buttons by keys and pad buttons: gearbox, camera, respawn, repair, skip" 0 "" \
  play_fresh driving-buttons.txt 1610 --scene "Level 1"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
