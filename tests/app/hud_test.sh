#!/usr/bin/env bash
# The gameplay HUD in the real executable: the ring counter follows a career run and the touch
# controls fade for the keyboard and come back on a touch that still works the gas pedal (on a
# phone they stay); a level opens under its start gantry and its win shows the finish banner at
# once, the popup after the reward's delay.
set -u
exe="$1"; scripts="$2"
data="$(mktemp -d)"; trap 'rm -rf "$data"' EXIT
source "$(dirname "$0")/check.sh"

seen() { # name, pattern (grep -E) in the last checked run's output
  if grep -qE -- "$2" <<<"$output"; then
    echo "ok   $1"; passed=$((passed + 1))
  else
    echo "FAIL $1: output should match: $2"; echo "$output" | grep -v "^ok: " | tail -n 15 | sed 's/^/    /'
    failed=$((failed + 1))
  fi
}

counter="^Gameplay Canvas/HUD/Ring Counter/Value: Ring"
check "a career run of Level 1 with the HUD's script" 0 "" \
  "$exe" run --headless --data-dir "$data" --frames 200 --scene "Level 1" --script "$scripts/hud-run.txt"
seen "the counter starts at the first ring after the start ring" "$counter 1 / [0-9]+$"
seen "two skips later it reads the third ring" "$counter 3 / [0-9]+$"
seen "the keyboard faded the pedals out" "^ok: @1.2s expect field \"Gameplay Canvas/HUD/Throttle\" CanvasGroup.alpha 0"
seen "a touch on the gas pedal brought them back" "^ok: @1.8s expect field \"Gameplay Canvas/HUD/Throttle\" CanvasGroup.alpha 1"
seen "... and pressed the gas" "^ok: @1.8s expect field \"Gameplay Canvas\" MobileInput.accel 1"

check "on a phone the keys leave the touch controls shown" 0 "" \
  "$exe" run --headless --platform android --data-dir "$data" --frames 80 --scene "Level 1" --script "$scripts/hud-phone.txt"
check "Level 1 from the start gantry to the finish banner and the popup" 0 "" \
  "$exe" run --headless --data-dir "$data" --frames 520 --scene "Level 1" --script "$scripts/hud-finish.txt"
seen "the banner came before the popup" "^ok: @2.6s expect active \"Gameplay Canvas/Level Complete\" false"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
