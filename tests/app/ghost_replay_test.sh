#!/usr/bin/env bash
# Ghosts and replays in the real executable: a won run of Level 2 is kept as its ghost; the next run
# shows the ghost where the kept run was (within 5 cm at the same run time) and the gap to it at the
# rings; the level-complete popup's Replay button plays the run with its views, pause, slow motion,
# scrubbing and the screenshot key, and the back key returns to the popup. The ghosts setting, the
# level list's choice of the developer ghost, a damaged ghost file and the level-failed popup's
# Replay button.
set -u
exe="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"
data="$work/data"
run() { # script file, scene: a headless run of 0.02 s frames
  "$exe" run --headless --data-dir "$data" --frames 12000 --frame-dt 0.02 --scene "$2" --script "$1"
}
C="Gameplay Canvas"
R="\"$C/Replay Screen\" ReplayScreen"

cat >"$work/first.txt" <<'S'
@1 set pref Mode text Career
@2 autopilot on
@3s wait 20s runtime 5
@+0 print position tag:Car
@+0 print ghost
@+0 wait 120s autopilot won
@+0 wait 10s log "is kept as its ghost"
@+0 quit
S
check "a first run of Level 2 is won and kept as the level's ghost" 0 "^ghost: none$" run "$work/first.txt" "Level 2"
at=$(sed -n 's/^position tag:Car = (\(.*\), \(.*\), \(.*\))$/\1 \2 \3/p' <<<"$output")
[ -f "$data/runs/level-02-best.run" ] || { echo "FAIL no runs/level-02-best.run"; failed=$((failed + 1)); }

# The second run starts a second late: the ghost is ahead, the gap red and positive.
cat >"$work/second.txt" <<S
@1 set pref Mode text Career
@3s autopilot on
@3s wait 20s ghost 5 $at 0.05
@+0 print ghost
@+0 wait 60s active "$C/HUD/Ghost Gap/Value" true
@+0 print text "$C/HUD/Ghost Gap/Value"
@+0 print field "$C/HUD/Ghost Gap/Value" Text.color
@+0 wait 120s autopilot won
@+0 wait 10s active "$C/Level Complete" true
@+0 record $work/slow.run
@+0 expect active "$C/Level Complete/Panel/Replay" true
@+1 click "$C/Level Complete/Panel/Replay"
@+1 expect active "$C/Replay Screen" true
@+0 expect active "$C/Level Complete/Panel" false
@+0 expect field $R.view "chase"
@+50 print text "$C/Replay Screen/Time"
@+0 print position "Replay Car"
@+0 print position tag:MainCamera
@+0 key down c
@+1 key up c
@+0 expect field $R.view "trackside"
@+0 pad down y
@+1 pad up y
@+0 expect field $R.view "orbit"
@+0 click "$C/Replay Screen/Camera"
@+0 expect field $R.view "chase"
@+0 key down space
@+1 key up space
@+0 expect field $R.paused true
@+0 expect text "$C/Replay Screen/Speed" "PAUSED"
@+0 key down left
@+50 key up left
@+0 expect field $R.time 0
@+0 click "$C/Replay Screen/Step Forward"
@+0 click "$C/Replay Screen/Step Forward"
@+0 click "$C/Replay Screen/Step Back"
@+1 expect field $R.time 2
@+0 pad down dpright
@+20 pad up dpright
@+0 expect field $R.time 4
@+0 key down s
@+1 key up s
@+0 pad down a
@+1 pad up a
@+49 expect field $R.time 4.25
@+0 expect text "$C/Replay Screen/Speed" "SLOW MOTION"
@+0 key down k
@+1 key up k
@+1 expect log "Took screenshot to: "
@+0 key down right
@+600 key up right
@+1 expect text "$C/Replay Screen/Rings" "RINGS 7 / 7"
@+0 key down escape
@+1 key up escape
@+1 expect active "$C/Replay Screen" false
@+0 expect active "$C/Level Complete/Panel" true
@+0 expect active "$C/Pause Panel" false
@+0 expect timescale 1
@+10 expect scene "Level 2"
@+0 quit
S
check "the next run races the ghost and replays" 0 "^ghost 5.00 s at .* from level-02-best.run$" \
  run "$work/second.txt" "Level 2"
# One second into the replay (50 frames of 0.02 s, the first counted at the start), of the run's whole length.
length=$(sed -n 's/^replay: \([0-9.]*\) s of Level 2$/\1/p' <<<"$output" | head -n 1)
grep -qxF "$C/Replay Screen/Time: 1.02 / $length" <<<"$output" &&
  { echo "ok   the replay's clock reads its time of the whole run ($length s)"; passed=$((passed + 1)); } ||
  { echo "FAIL the replay clock: $(grep "Replay Screen/Time" <<<"$output") (the run: ${length:-none} s)"; failed=$((failed + 1)); }
grep -qE "^$C/HUD/Ghost Gap/Value: \+[0-9]\.[0-9]{2}$" <<<"$output" &&
  grep -qE "^$C/HUD/Ghost Gap/Value Text.color = \[1.0,0.3[0-9]*,0.2[0-9]*,1.0\]$" <<<"$output" &&
  { echo "ok   the gap to the ghost reads behind in seconds, in red"; passed=$((passed + 1)); } ||
  { echo "FAIL the gap label: $(grep "Ghost Gap" <<<"$output")"; failed=$((failed + 1)); }
python3 - "$output" <<'PY' && passed=$((passed + 1)) || failed=$((failed + 1))
import math, re, sys
out = sys.argv[1]
car = [float(v) for v in re.search(r"^position Replay Car = \((.*)\)$", out, re.M).group(1).split(", ")]
cam = [float(v) for v in re.search(r"^position tag:MainCamera = \((.*)\)$", out, re.M).group(1).split(", ")]
d = math.dist(car, cam)
if not 5 < d < 10 or cam[1] < car[1] + 1:
    print("FAIL the chase view is not behind and above the replayed car: car %s, camera %s" % (car, cam)); sys.exit(1)
print("ok   the chase view follows the replayed car (%.1f m)" % d)
PY

# Ghosts off in the settings: none shown, no gap. The level-failed popup plays its run too.
cat >"$work/off.txt" <<S
@0 set pref ConsentPopUp int 1
@0 wait 20s scene "Main Menu"
@+1 click "Canvas/Main Buttons/Settings"
@+0 expect pref Ghosts int 1
@+1 click "Canvas/Settings Panel/Panel/Ghosts/Ghosts Off"
@+0 expect pref Ghosts int 0
@+1 click "Canvas/Settings Panel/Panel/Ghosts/Ghosts On"
@+0 expect pref Ghosts int 1
@+1 click "Canvas/Settings Panel/Panel/Ghosts/Ghosts Off"
@+0 expect pref Ghosts int 0
@+1 set pref Mode text Career
@+1 quit
S
check "the settings switch ghosts off" 0 "" run "$work/off.txt" "Main Menu"
cat >"$work/failed.txt" <<S
@1 set pref Mode text Career
@2 autopilot on
@3s wait 20s runtime 6
@+0 print ghost
@+0 wait 30s active "$C/HUD/Ring Counter" true
@+100 expect active "$C/HUD/Ghost Gap/Value" false
@+0 autopilot off
@+0 call "$C" CanvasManager_.GameOver
@+1 click "$C/Level Failed/Panel/Replay"
@+1 expect active "$C/Replay Screen" true
@+0 expect active "$C/Level Failed/Panel" false
@+10 click "$C/Replay Screen/Back"
@+1 expect active "$C/Level Failed/Panel" true
@+0 expect active "$C/Replay Screen" false
@+0 quit
S
check "with ghosts off no ghost is raced; the level-failed popup replays" 0 "^ghost: none$" run "$work/failed.txt" "Level 2"

# The level list chooses the developer ghost: the autopilot's run kept by autoplay --record-ghost.
cat >"$work/list.txt" <<S
@0 set pref Ghosts int 1
@+1 expect text "Canvas/Ghost/Label" "GHOST: MY BEST"
@+1 click "Canvas/Ghost"
@+1 expect pref GhostRun text developer
@+0 expect text "Canvas/Ghost/Label" "GHOST: DEVELOPER"
@+1 quit
S
check "the level list chooses the developer ghost" 0 "" run "$work/list.txt" "Level Selection"
# The slow second run as the developer ghost: a run on time is ahead of it, in green.
cp "$work/slow.run" "$data/runs/level-02-developer.run"
cat >"$work/ahead.txt" <<S
@1 set pref Mode text Career
@2 autopilot on
@3s wait 60s active "$C/HUD/Ghost Gap/Value" true
@+0 print text "$C/HUD/Ghost Gap/Value"
@+0 print field "$C/HUD/Ghost Gap/Value" Text.color
@+0 quit
S
check "ahead of the ghost the gap is negative, in green" 0 \
  "^$C/HUD/Ghost Gap/Value Text.color = \[0.3[0-9]*,0.[89][0-9]*,0.3[0-9]*,1.0\]$" run "$work/ahead.txt" "Level 2"
grep -qE "^$C/HUD/Ghost Gap/Value: -[0-9]\.[0-9]{2}$" <<<"$output" ||
  { echo "FAIL the gap ahead: $(grep "Ghost Gap" <<<"$output")"; failed=$((failed + 1)); }
"$exe" autoplay --level 2 --quiet --record-ghost --data-dir "$data" >/dev/null 2>&1
printf '@1 set pref Mode text Career\n@3s wait 20s runtime 4\n@+0 print ghost\n@+0 quit\n' >"$work/dev.txt"
check "the developer ghost is raced" 0 "^ghost 4.00 s at .* from level-02-developer.run$" run "$work/dev.txt" "Level 2"

# A damaged ghost file: named in the log, not shown, left as it is.
printf '\x55' | dd of="$data/runs/level-02-developer.run" bs=1 seek=300 conv=notrunc status=none
before=$(sha1sum <"$data/runs/level-02-developer.run")
check "a damaged ghost file is named and not shown" 0 \
  "ghost: not shown: .*level-02-developer.run: bad checksum" run "$work/dev.txt" "Level 2"
grep -q "^ghost: none$" <<<"$output" || { echo "FAIL a ghost from a damaged file"; failed=$((failed + 1)); }
[ "$before" = "$(sha1sum <"$data/runs/level-02-developer.run")" ] || { echo "FAIL the damaged file was changed"; failed=$((failed + 1)); }

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
