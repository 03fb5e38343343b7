#!/usr/bin/env bash
# Choices that outlive a launch, through the real executable: each case is a series of runs on one
# data folder, as a player who quits and starts the game again.
set -u
exe="$1"; scripts="$2"
passed=0; failed=0

launch() { # data folder, script, frames
  local out status
  out="$("$exe" run --headless --data-dir "$1" --frames "$3" --script "$scripts/$2" 2>&1)"; status=$?
  if [ "$status" -ne 0 ]; then
    echo "    $2: status $status"
    echo "$out" | grep -v "^ok: " | tail -n 15 | sed 's/^/    /'
  fi
  return "$status"
}

report() { # name, status
  if [ "$2" -eq 0 ]; then echo "ok   $1"; passed=$((passed + 1)); else echo "FAIL $1"; failed=$((failed + 1)); fi
}

data="$(mktemp -d)"; trap 'rm -rf "$data"' EXIT
ok=0
launch "$data" tuned-controls.txt 400 || ok=1
[ "$ok" -eq 0 ] && { launch "$data" tuned-controls-restart.txt 900 || ok=1; }
report "tuned controls survive a restart and drive the car in level 1" "$ok"

rm -rf "$data"; data="$(mktemp -d)"
ok=0
launch "$data" rate-later.txt 400 || ok=1
# Four more starts are too few, whatever the wins (two more levels are won after the first).
for start in 1 2 3 4; do
  [ "$ok" -eq 0 ] || break
  launch "$data" rate-waiting.txt 400 || ok=1
  if [ "$start" -eq 1 ] && [ "$ok" -eq 0 ]; then launch "$data" rate-two-wins.txt 2 || ok=1; fi
done
[ "$ok" -eq 0 ] && { launch "$data" rate-asked-again.txt 400 || ok=1; }
report "after Later the rate prompt waits five menu starts and two wins, and a rating shows" "$ok"

rm -rf "$data"; data="$(mktemp -d)"
ok=0
launch "$data" first-run-hint.txt 1500 || ok=1
[ "$ok" -eq 0 ] && { launch "$data" first-run-hint-again.txt 900 || ok=1; }
report "a new player's first level shows how to drive, once" "$ok"

rm -rf "$data"; data="$(mktemp -d)"
ok=0
launch "$data" rebind-throttle.txt 400 || ok=1
[ "$ok" -eq 0 ] && { launch "$data" rebind-throttle-restart.txt 1200 || ok=1; }
[ "$ok" -eq 0 ] && { launch "$data" rebind-defaults.txt 400 || ok=1; }
report "a throttle rebinding survives a restart and drives the car; the defaults button restores" "$ok"

rm -rf "$data"; data="$(mktemp -d)"
ok=0
launch "$data" rebind-bad-store.txt 400 || ok=1
report "a stored binding table outside its form gives the defaults with one log line" "$ok"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
