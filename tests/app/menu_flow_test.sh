#!/usr/bin/env bash
# The game around the tracks, end to end through the real executable and scenes: each script runs
# on a fresh data folder, as a new player's first launch (or a direct start of the scene given).
set -u
exe="$1"; scripts="$2"
source "$(dirname "$0")/check.sh"

check "first career run: garage purchase, level 1 won by the autopilot, level 2 open" 0 "" \
  play_fresh career-flow.txt 3700
check "settings carry into a track: sound off, high quality" 0 "" play_fresh settings-into-track.txt 450
check "the back key in the main menu and the level list" 0 "" play_fresh back-key.txt 450
check "keyboard only: consent, garage, Career, level 1, the result popup" 0 "" play_fresh keyboard-only.txt 3310
check "the rebinding panel: the focus on Done, back cancels a wait, then closes it to the settings" 0 "" \
  play_fresh bindings-keys-back.txt 400
check "the level list's page indicator; the arrow toward a missing page cannot be pressed" 0 "" \
  play_fresh level-list-pages.txt 40 --scene "Level Selection"
check "a locked car is never offered or chosen; back closes a popup before its panel" 0 "" \
  play_fresh garage-locked-car.txt 800
check "a level started directly drives the nearest owned car" 0 "" \
  play_fresh stored-car-not-owned.txt 40 --scene "Level 1"
check "records: a best time beaten and stored, the popup's values, Next level opens level 2" 0 "" \
  play_fresh records-next-level.txt 6000 --scene "Level 1" --frame-dt 0.02
check "records: a slower win keeps the best; the level list shows the medal, won, open and locked" 0 "" \
  play_fresh records-level-list.txt 6000 --scene "Level 1" --frame-dt 0.02
nofill="$(mktemp)"; trap 'rm -f "$nofill"' EXIT
printf '{"ads": {"fillRate": 0}}' >"$nofill"
check "no ad to show: rewarded buttons cannot be pressed and leave no reward pending" 0 "" \
  play_fresh rewarded-no-fill.txt 520 --sdk-config "$nofill"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
