#!/usr/bin/env bash
# The game around the tracks, end to end through the real executable and scenes: each script runs
# on a fresh data folder, as a new player's first launch.
set -u
exe="$1"; scripts="$2"
passed=0; failed=0

check() { # name, script, frames
  local name="$1" script="$2" frames="$3" data out status
  data="$(mktemp -d)"
  out="$("$exe" run --headless --data-dir "$data" --frames "$frames" --script "$scripts/$script" 2>&1)"; status=$?
  rm -rf "$data"
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: status $status"
    echo "$out" | grep -v "^ok: " | tail -n 15 | sed 's/^/    /'
    failed=$((failed + 1))
  else
    echo "ok   $name"
    passed=$((passed + 1))
  fi
}

check "first career run: garage purchase, level 1 won by the autopilot, level 2 open" career-flow.txt 3700
check "settings carry into a track: sound off, high quality" settings-into-track.txt 450
check "the back key in the main menu and the level list" back-key.txt 450
check "keyboard only: consent, garage, Career, level 1, the result popup" keyboard-only.txt 3310

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
