#!/usr/bin/env bash
# Choices that outlive a launch, through the real executable: each case is a series of runs on one
# data folder, as a player who quits and starts the game again.
set -u
exe="$1"; scripts="$2"
source "$(dirname "$0")/check.sh"
root="$(mktemp -d)"; trap 'rm -rf "$root"' EXIT

# launches SCRIPT:FRAMES...: the runs one after another on one fresh data folder, as a player who
# quits and starts the game again; it stops at the first run that fails.
launches() {
  local data run status
  data="$(mktemp -d -p "$root")"
  for run in "$@"; do
    "$exe" run --headless --data-dir "$data" --frames "${run##*:}" --script "$scripts/${run%:*}"; status=$?
    [ "$status" -eq 0 ] || { echo "${run%:*}: status $status"; return 1; }
  done
}

check "tuned controls survive a restart and drive the car in level 1" 0 "" \
  launches tuned-controls.txt:400 tuned-controls-restart.txt:900
# Four more starts are too few, whatever the wins (two more levels are won after the first).
check "after Later the rate prompt waits five menu starts and two wins, and a rating shows" 0 "" \
  launches rate-later.txt:400 rate-waiting.txt:400 rate-two-wins.txt:2 rate-waiting.txt:400 rate-waiting.txt:400 \
  rate-waiting.txt:400 rate-asked-again.txt:400
check "a new player's first level shows how to drive, once" 0 "" \
  launches first-run-hint.txt:1500 first-run-hint-again.txt:900
check "a throttle rebinding survives a restart and drives the car; the defaults button restores" 0 "" \
  launches rebind-throttle.txt:400 rebind-throttle-restart.txt:1200 rebind-defaults.txt:400
check "a stored binding table outside its form gives the defaults with one log line" 0 "" \
  launches rebind-bad-store.txt:400

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
