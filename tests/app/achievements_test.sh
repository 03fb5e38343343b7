#!/usr/bin/env bash
# The achievements in real play: every statistic they measure is written by the action that counts
# it (each run does the action and reads the stored key), and the panel shows and pays what was stored.
set -u
exe="$1"; scripts="$2"
root="$(mktemp -d)"; trap 'rm -rf "$root"' EXIT
failed=0

# name, grep patterns the output must match (one per line, "" = none), command...
run() {
  local name="$1" patterns="$2"; shift 2
  local out status bad=""
  out="$("$@" 2>&1)"; status=$?
  [ "$status" -eq 0 ] || bad="status $status"
  while IFS= read -r p; do
    [ -z "$p" ] || grep -qE -- "$p" <<<"$out" || bad="${bad:+$bad, }no line matching: $p"
  done <<<"$patterns"
  if [ -n "$bad" ]; then
    echo "FAIL $name: $bad"; echo "$out" | tail -n 20 | sed 's/^/    /'; failed=$((failed + 1))
  else
    echo "ok   $name"
  fi
}

fresh() { local d="$root/$1"; mkdir -p "$d"; echo "$d"; }
headless() { "$exe" run --headless --data-dir "$1" --scene "Main Menu" --frames 3000 --script "$scripts/$2"; }

nonzero='= ([0-9]*[1-9]|0\.[0-9]*[1-9])'
player="$(fresh player)"
run "the autopilot wins level 1" "Level 1: won" "$exe" autoplay --level 1 --data-dir "$player"
run "share, like, stunt mode, repairs and a car bought carry a player through two tiers" \
  "$(for k in TotalDrift SingleDrift DriftDistance SingleDriftDistance JumpDistance SingleJumpDistance; do
       echo "pref $k $nonzero"; done)" \
  headless "$player" achievements-run.txt
run "free ride, repairs and pause-panel restarts are counted" "" headless "$(fresh repair)" stats-repair-and-restart.txt
run "yes on the rate prompt stores RateGame" "" headless "$(fresh rate)" stats-rate.txt
run "the panel works with the keyboard" "" headless "$(fresh keyboard)" achievements-keyboard.txt

[ "$failed" -eq 0 ]
