#!/usr/bin/env bash
# The effects in the shipped levels, through the real executable headless: a hand-brake turn smokes
# and leaves skid marks on asphalt and raises dust but no marks on grass, the boost flame burns while
# boosting, a crash into a wall throws sparks, passed rings burst and the landing off a kicker shakes the camera;
# every particle is counted by the renderer and stays within the scene's budget.
set -u
exe="$1"; scripts="$2"
data="$(mktemp -d)"; trap 'rm -rf "$data"' EXIT
source "$(dirname "$0")/check.sh"

run() { "$exe" run --headless --data-dir "$data" "$@"; }
# The n-th "gpu:" line's particle count, and the most of lines n and after.
particles() { grep -E '^gpu:' <<<"$output" | sed -n "${1}p" | sed -E 's/.*particles ([0-9]+).*/\1/'; }
most_particles() { grep -E '^gpu:' <<<"$output" | tail -n "+$1" | sed -E 's/.*particles ([0-9]+).*/\1/' | sort -n | tail -n 1; }
# Whether every "gpu:" line keeps its particles within the budget.
within_budget() { grep -E '^gpu:' <<<"$output" | sed -E 's/.*alive ([0-9]+), budget ([0-9]+).*/\1 \2/' |
  awk '{ if ($1 > $2) bad = 1 } END { exit bad }'; }
expect() { # name, condition command...
  local name="$1"; shift
  if "$@"; then echo "ok   $name"; passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}

check "a hand-brake turn on asphalt (Level 3) lays skid marks" 0 "^skid marks: [1-9][0-9]* quads" \
  run --scene "Level 3" --frames 760 --script "$scripts/drift.txt"
drift="$(particles 1)"; cleared="$(particles 2)"
expect "... and smokes while it slides ($drift particles drawn)" test "${drift:-0}" -gt 30
expect "... and the smoke clears afterwards ($cleared left)" test "${cleared:-99}" -lt 5
expect "... within the scene's particle budget" within_budget

check "the same turn on the grass beside Level 5's start leaves no marks" 0 "^skid marks: 0 quads" \
  run --scene "Level 5" --frames 820 --script "$scripts/drift-grass.txt"
dust="$(particles 1)"
expect "... but raises dust ($dust particles drawn)" test "${dust:-0}" -gt 10

check "the boost flame burns while boosting, then the wall throws sparks" 0 "crash sparks: [0-9]+ at [0-9.]+ m/s" \
  run --scene "Level 1" --frames 740 --script "$scripts/crash.txt"
flame="$(particles 1)"; sparks="$(most_particles 2)"
expect "... flame particles drawn while boosting ($flame)" test "${flame:-0}" -gt 10
expect "... spark particles drawn after the crash ($sparks)" test "${sparks:-0}" -gt 10

printf '@0 autopilot on\n' >"$data/pilot.txt"
check "rings passed by the autopilot burst (Level 1)" 0 "^ring burst: ring 2" \
  run --scene "Level 1" --frames 3000 --script "$data/pilot.txt"
expect "... but not the start ring" bash -c '! grep -q "^ring burst: ring 0" <<<"$0"' "$output"
expect "... and the landing off its kicker shakes the camera" \
  grep -qE "^camera shake: 0\.[0-9]+ m after a landing at [0-9.]+ m/s" <<<"$output"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
