#!/usr/bin/env bash
# Career levels played headless through the real executable and scenes: the checkpoint services in
# destruction levels and after a level has ended, stunt statistics of skips, the HUD's counters and
# hints, the pause panel's scheme buttons, the level check's margin on every threshold, its ground
# under the roads, and a level's runs that are the same whatever ran before.
set -u
exe="$1"; scripts="$2"; assets="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/check.sh"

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
  local data="$work/data-$RANDOM"
  mkdir -p "$data"
  check "$name" 0 "$(printf '%s\n' "$@")" \
    "$exe" run --headless --data-dir "$data" --frames 400 --scene "$scene" --script "$scripts/$script"
  last_out="$output"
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

play "the speed trap reads 0 / 63 (a trap's share of 317) and a slow run says the speed was missed" "Level 4" hud-texts.txt \
  "ok: @20 expect text \"Gameplay Canvas/HUD/speedTrap objects/Value\" 0" \
  "Hint: Too slow: [0-9]+ / 317 mph at the speed traps\."
play "the destruction counter reads 00 / 07 and a timed-out run says how many targets" "Level 5" \
  destruction-texts.txt "ok: @3s expect text \"Gameplay Canvas/Level Failed/Panel/Hint\""
play "both scheme buttons keep a dark label on their white tints" "Level 1" pause-schemes.txt \
  "Tilt Image.color = \[1.0,1.0,1.0,1.0\]" "Buttons Image.color = \[1.0,1.0,1.0,0.6" \
  "Tilt/Label Text.color = \[0.07" "Buttons/Label Text.color = \[0.07"

# The level check fails a level that a driver wins by less than 10 %: Level 14 with its
# speed target raised to 345 (the autopilot scores about 364).
cp -r "$assets" "$work/assets"
sed -i 's/"speedtrap_Target": 289/"speedtrap_Target": 345/' "$work/assets/scenes/level-14.json"
out="$("$exe" levels check --assets "$work/assets" --scene "Level 14" 2>&1)"; status=$?
out13="$("$exe" levels check --assets "$work/assets" --scene "Level 13" 2>&1)"; status13=$?
ok=1
[ "$status" -eq 1 ] && grep -qE "^Level 14 +autopilot +FAILED.*speed margin [0-9.]+ % is under 10 %" <<<"$out" &&
  [ "$status13" -eq 0 ] && grep -qE "^Level 13 +autopilot +won .*time margin [0-9]+ %" <<<"$out13" &&
  grep -qE "^Level 13 +thumb +won .*time margin [0-9]+ %" <<<"$out13" && ok=0
report "levels check fails a speed target beaten by under 10 % and reports both drivers' margins" "$ok" "$out$out13"

# --scene checks that one level only (by name or build index) and an unknown one is refused.
out="$("$exe" levels check --scene 5 2>&1)"; status=$?
ok=1
[ "$status" -eq 0 ] && [ "$(grep -cE '^Level 2 +(content|autopilot|thumb) ' <<<"$out")" -eq 3 ] &&
  ! grep -qE '^(Level [13-9]|Level 1[0-9]|Main Menu|Free Ride) ' <<<"$out" && grep -q "^all 1 scenes passed" <<<"$out" && ok=0
report "levels check --scene 5 checks Level 2 alone" "$ok" "$out"
for bad in "--scene 99|no scene with that build index" "--scene Nowhere|not in the scene table" \
           "--promo-url http://127.0.0.1:9|--promo-url: .levels check. does not use it"; do
  args="${bad%%|*}"; want="${bad#*|}"
  # shellcheck disable=SC2086
  out="$("$exe" levels check $args 2>&1)"; status=$?
  ok=1; [ "$status" -eq 2 ] && grep -qE -- "$want" <<<"$out" && ! grep -q "^Level" <<<"$out" && ok=0
  report "levels check $args is refused" "$ok" "$out"
done
out="$("$exe" levels author --scene "Level 8" --op set-checkpoints --platform android 2>&1)"; status=$?
ok=1; [ "$status" -eq 2 ] && grep -q -- "--platform: .levels author. does not use it" <<<"$out" && ok=0
report "levels author refuses --platform" "$ok" "$out"

# The content table holds every level to its mission, hazards, theme and climbs: copies of levels
# that lost one of them each fail with a line naming the level and what is missing.
cp -r "$assets" "$work/thin"
python3 - "$work/thin/scenes" <<'PY'
import json, sys
folder = sys.argv[1]
def edit(n, change):
    path = f"{folder}/level-{n:02d}.json"
    scene = json.load(open(path))
    change(scene["objects"])
    json.dump(scene, open(path, "w"), indent=1)
def named(objects, name):
    return next(o for o in objects if o.get("name") == name)
def manager(objects):
    return named(objects, "Level Manager")["components"][0]["fields"]
def drop_barrier(objects):
    named(objects, "Hazards")["children"].pop(2)
def flatten(objects):
    for p in manager(objects)["ringPosition"]:
        p[1] = 0.32
def no_clock(objects):
    manager(objects)["timeMode"] = False
def no_theme(objects):
    objects[:] = [o for o in objects if o.get("name") != "Theme"]
edit(8, drop_barrier)
edit(13, flatten)
edit(3, no_clock)
edit(7, no_theme)
PY
for case in '8|^Level 8 +content +FAILED: 4 "Swinging Barrier" placed, at least 5 wanted$' \
            '13|^Level 13 +content +FAILED: the rings rise 0.00 m from the lowest to the highest, at least 9.00 m wanted$' \
            '3|^Level 3 +content +FAILED: the mission is ring run, not timed$' \
            '7|^Level 7 +content +FAILED: no "Theme Harbour"$'; do
  level="${case%%|*}"; want="${case#*|}"
  out="$("$exe" levels check --assets "$work/thin" --scene "Level $level" 2>&1)"; status=$?
  ok=1; [ "$status" -eq 1 ] && grep -qE -- "$want" <<<"$out" && ok=0
  report "levels check fails Level $level when its content is gone" "$ok" "$out"
done
out="$("$exe" levels check --assets "$work/thin" --scene "Level 9" 2>&1)"; status=$?
ok=1; [ "$status" -eq 0 ] && grep -qE "^Level 9 +content +holds$" <<<"$out" && ok=0
report "  an untouched level of the same copy holds its content" "$ok" "$out"

# The ground never stands over a road: Level 5's terrain lifted by half a metre fails its terrain
# line, naming the road and the place; the shipped one holds.
cp -r "$assets" "$work/lifted"
python3 - "$work/lifted/scenes/level-05.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
def lift(o):
    for c in o.get("components", []):
        if c["type"] == "Terrain":
            c["fields"]["heightRange"] = [h + 0.5 for h in c["fields"]["heightRange"]]
    for child in o.get("children", []):
        lift(child)
for o in doc["objects"]:
    lift(o)
json.dump(doc, open(sys.argv[1], "w"))
PY
out="$("$exe" levels check --assets "$work/lifted" --scene "Level 5" 2>&1)"; status=$?
ok=1; [ "$status" -eq 1 ] && grep -qE '^Level 5 +terrain +FAILED: the ground stands 0\.[0-9]+ m over its (centre|left edge|right edge) at \(.*\), [0-9]+ m along it over road "Track/Road 1"' <<<"$out" && ok=0
report "levels check fails a level whose ground stands over its road" "$ok" "$out"
out="$("$exe" levels check --scene "Level 5" 2>&1)"; status=$?
ok=1; [ "$status" -eq 0 ] && grep -qE '^Level 5 +terrain +holds$' <<<"$out" && ok=0
report "  the shipped Level 5's ground stays under its roads" "$ok" "$out"

# A level's runs do not hang on the levels checked before it in the same process (the hazards'
# random numbers start afresh for every run): Level 10's lines alone and in the whole check (with
# the perturbed runs, which draw the most before it) agree.
all="$("$exe" levels check --perturbed 2>&1)"
alone="$("$exe" levels check --perturbed --scene "Level 10" 2>&1)"
ok=1; [ -n "$(grep '^Level 10 ' <<<"$alone")" ] && [ "$(grep '^Level 10 ' <<<"$all")" = "$(grep '^Level 10 ' <<<"$alone")" ] && ok=0
report "Level 10 plays the same in the whole levels check as alone" "$ok" "$(diff <(grep '^Level 10 ' <<<"$all") <(grep '^Level 10 ' <<<"$alone"))"

# levels author keeps the file's order and indent: adding the markers only adds their lines, and
# writing them back as ring points changes only the ring points and the markers' "active" lines.
cp -r "$assets" "$work/authored"
level8="$work/authored/scenes/level-08.json"
cp "$level8" "$work/level-08.before.json"
"$exe" levels author --assets "$work/authored" --scene "Level 8" --op create-old-points >/dev/null 2>&1
removed=$(diff "$work/level-08.before.json" "$level8" | grep -c '^<')
added=$(diff "$work/level-08.before.json" "$level8" | grep -c '^>')
ok=1; [ "$removed" -eq 0 ] && [ "$added" -gt 8 ] && [ "$added" -lt 200 ] && ok=0
report "levels author create-old-points only adds the marker lines ($removed removed, $added added)" "$ok" \
  "$(diff "$work/level-08.before.json" "$level8" | head -n 20)"
cp "$level8" "$work/level-08.markers.json"
sed -i '0,/"Point 1"/!{0,/-100.0/s/-100.0/-96.5/}' "$level8"   # the author moves marker 1
"$exe" levels author --assets "$work/authored" --scene "Level 8" --op set-checkpoints >/dev/null 2>&1
changes="$(diff "$work/level-08.markers.json" "$level8" | grep '^[<>]')"
others="$(grep -vE '^[<>] +(-?[0-9.]+,?|\],?|"active": false)$' <<<"$changes")"
ok=1; [ -n "$changes" ] && [ -z "$others" ] && [ "$(wc -l <<<"$changes")" -lt 40 ] &&
  grep -qE '^> +-96\.5,?$' <<<"$changes" && ok=0
report "levels author set-checkpoints changes only the ring points and the markers" "$ok" "$changes"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
