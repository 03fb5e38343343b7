#!/usr/bin/env bash
# The hazards, props and tools in the shipped scenes, run headless by the real executable.
set -u
exe="$1"; scripts="$2"; assets="$3"
data="$(mktemp -d)"; bad="$(mktemp -d)"; trap 'rm -rf "$data" "$bad"' EXIT
source "$(dirname "$0")/check.sh"
fail() { echo "FAIL $1"; failed=$((failed + 1)); }

run=("$exe" run --headless --data-dir "$data")
check "the car drives through the free ride's brick wall and brings it down" 0 "" \
  "${run[@]}" --scene 3 --frames 400 --script "$scripts/free-ride-wall.txt"

check "\"k\" and the pause panel's photo button save pictures in the data folder" 0 "" \
  "${run[@]}" --scene 3 --frames 60 --script "$scripts/photo.txt"
shots=("$data"/screenshots/screen_384x216_*.png)
[ -s "${shots[0]}" ] || fail "no picture in $data/screenshots"

check "level 12's sliding wall runs its cycle; a pause stops it" 0 "" \
  "${run[@]}" --scene "Level 12" --frames 600 --script "$scripts/hazards-run.txt"
times=$(grep -E "^Hazards/Sliding Wall 1/Wall WallsCollide.time" <<<"$output" | sort -u | wc -l)
[ "$times" -eq 1 ] || fail "the sliding wall moved while the game was paused ($times different times)"

# A barrier whose closed angle sits on the 0/360 seam is rejected by the level check.
cp -r "$assets"/. "$bad"/
python3 - "$bad" <<'PY'
import json, sys
folder = sys.argv[1]
table = {"scenes": [{"name": n, "file": f} for n, f in
                    [("Splash", "splash.json"), ("Main Menu", "main-menu.json"),
                     ("Level Selection", "level-selection.json"), ("Free Ride", "free-ride.json")]]}
json.dump(table, open(folder + "/scenes/scenes.json", "w"))
path = folder + "/scenes/free-ride.json"
scene = json.load(open(path))
scene["objects"].append({"prefab": "Swinging Barrier", "name": "Seam Barrier",
                         "components": [{"type": "BarrierOpeningScript", "fields": {
                             "barrierPivot": "Seam Barrier/Pivot R", "yAxis": True, "minAngel": 0, "maxAngel": 90}}]})
json.dump(scene, open(path, "w"))
PY
check "levels check rejects a barrier whose limits sit on the 0/360 seam" 1 \
  'Free Ride +FAILED: barrier "Seam Barrier": minAngel 0 / maxAngel 90 sit on the 0/360 seam' \
  "$exe" levels check --assets "$bad"

# Every hazard of the career is met on the way: in the autopilot's run of each level that places
# hazards, the car crosses each hazard's line across the road within the road's width of its middle.
for level in $(python3 -c 'import json, sys
rows = json.load(open(sys.argv[1]))["levels"]
print(" ".join(r["level"].split()[1] for r in rows if r.get("hazards")))' "$assets/scenes/career-content.json"); do
  trace="$data/trace-$level.jsonl"
  check "the autopilot wins Level $level" 0 "" \
    "$exe" autoplay --data-dir "$data" --level "$level" --quiet --trace "$trace"
  missed="$(python3 - "$assets/scenes/level-$(printf %02d "$level").json" "$trace" <<'PY'
import json, math, sys
scene = json.load(open(sys.argv[1]))
cars = [json.loads(line)["car"] for line in open(sys.argv[2])]
hazards = next(o for o in scene["objects"] if o.get("name") == "Hazards")["children"]
for h in hazards:
    x, _, z = h["transform"]["position"]
    a = math.radians(h["transform"]["rotation"][1])
    fx, fz = math.sin(a), math.cos(a)
    met = any(abs((c[0] - x) * fx + (c[2] - z) * fz) < 3 and abs((c[0] - x) * fz - (c[2] - z) * fx) < 6.5
              for c in cars)
    if not met:
        print(h["name"])
PY
)"
  [ -z "$missed" ] || fail "Level $level: the car never met $(tr '\n' ',' <<<"$missed")"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
