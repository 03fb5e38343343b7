#!/usr/bin/env bash
# Playing without a touch screen, end to end through the real executable and scenes: a first career
# run with a gamepad alone, and the touch-only driving buttons worked by their keys and pad buttons.
set -u
exe="$1"; scripts="$2"
passed=0; failed=0

check() { # name, script, frames, extra options...
  local name="$1" script="$2" frames="$3" data out status
  shift 3
  data="$(mktemp -d)"
  out="$("$exe" run --headless --data-dir "$data" --frames "$frames" --script "$scripts/$script" "$@" 2>&1)"; status=$?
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

check "gamepad only: consent, garage, Career, level 1 paused with Start and B, the result popup" \
  gamepad-only.txt 4010
check "the driving buttons by keys and pad buttons: gearbox, camera, respawn, repair, skip" \
  driving-buttons.txt 1610 --scene "Level 1"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
