#!/usr/bin/env bash
# Career levels played headless through the real executable and scenes: the checkpoint services in
# destruction levels and after a level has ended, stunt statistics of skips, the HUD's counters and
# hints, the pause panel's scheme buttons, and the level check's margin on every threshold.
set -u
exe="$1"; scripts="$2"; assets="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
passed=0; failed=0

report() { # name, ok (0/1), output
  if [ "$2" -eq 0 ]; then
    echo "ok   $1"; passed=$((passed + 1))
  else
    echo "FAIL $1"; echo "$3" | tail -n 15 | sed 's/^/    /'; failed=$((failed + 1))
  fi
}

# name, scene, script, then patterns the output must match (grep -E), each on its own line
play() {
  local name="$1" scene="$2" script="$3"; shift 3
  local data="$work/data-$RANDOM" out status ok=0 p
  mkdir -p "$data"
  out="$("$exe" run --headless --data-dir "$data" --frames 400 --scene "$scene" --script "$scripts/$script" 2>&1)"
  status=$?
  [ "$status" -eq 0 ] || ok=1
  for p in "$@"; do grep -qE -- "$p" <<<"$out" || { ok=1; out="$out"$'\n'"missing: $p"; }; done
  report "$name" "$ok" "$out"
  last_out="$out"
}

play "a destruction respawn goes back to the ring passed last" "Level 5" destruction-respawn.txt \
  "ok: @280 expect field \"Level Manager\" LevelManager.collectedRings 2"
play "a destruction skip goes into a standing ring" "Level 5" destruction-skip.txt \
  "ok: @50 expect field \"Level Manager\" LevelManager.lastRingPassed 1"
play "after a loss the skip choice is gone, its gem option dead and the back key does not pause" \
  "Level 3" skip-after-loss.txt \
  "skipped: @3s try click \"Gameplay Canvas/Skip Choice/Panel/Use Gem\" \(no active object" \
  "ok: @4s expect pref Gems int 0" \
  "skipped: @4.2s try click \"Gameplay Canvas/Pause Panel/Panel/Resume\" \(no active object"

play "four skips through Level 1 are no jumps" "Level 1" skips-no-jumps.txt "collectedRings 5"
jump="$(grep -E '^pref JumpDistance = ' <<<"$last_out" | tail -n 1 | sed 's/.*= //')"
awk -v j="${jump:-999}" 'BEGIN { exit !(j < 1) }'
report "  the jump distance stays under 1 m (got ${jump:-nothing})" $? "$last_out"

play "the speed trap reads 0 / 317 and a slow run says the speed was missed" "Level 4" hud-texts.txt \
  "ok: @20 expect text \"Gameplay Canvas/HUD/speedTrap objects/Value\" 0" \
  "Hint: Too slow: [0-9]+ / 317 mph at the speed traps\."
play "the destruction counter reads 00 / 07 and a timed-out run says how many targets" "Level 5" \
  destruction-texts.txt "ok: @3s expect text \"Gameplay Canvas/Level Failed/Panel/Hint\""
play "both scheme buttons keep a dark label on their white tints" "Level 1" pause-schemes.txt \
  "Tilt Image.color = \[1.0,1.0,1.0,1.0\]" "Buttons Image.color = \[1.0,1.0,1.0,0.6" \
  "Tilt/Label Text.color = \[0.07" "Buttons/Label Text.color = \[0.07"

# The level check fails a level that a driver wins by less than 10 %: Level 14 with its
# speed target raised to 330 (the autopilot scores about 347).
cp -r "$assets" "$work/assets"
sed -i 's/"speedtrap_Target": 289/"speedtrap_Target": 330/' "$work/assets/scenes/level-14.json"
out="$("$exe" levels check --assets "$work/assets" 2>&1)"; status=$?
ok=1
[ "$status" -eq 1 ] && grep -qE "^Level 14 +autopilot +FAILED.*speed margin [0-9.]+ % is under 10 %" <<<"$out" &&
  grep -qE "^Level 13 +autopilot +won .*time margin [0-9]+ %" <<<"$out" &&
  grep -qE "^Level 13 +thumb +won .*time margin [0-9]+ %" <<<"$out" && ok=0
report "levels check fails a speed target beaten by under 10 % and reports both drivers' margins" "$ok" "$out"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
