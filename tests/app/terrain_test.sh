#!/usr/bin/env bash
# The free-ride park's terrain in the real executable: the car drives north from behind the park's
# kickers off its flat ground, up the hill road, and its height rises with the hillside under it; the stunt playground
# east of the park carries it over a gap and onto a step-up.
set -u
exe="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cat >"$work/drive.txt" <<'SCRIPT'
@1 set "Car Sprinter" VehicleDebug.spawnPos [0,0.6,150]
@1 call "Car Sprinter" VehicleDebug.ResetPosition
@2 key down up
@14s print position tag:Car
@14.5s quit
SCRIPT
if ! "$exe" run --headless --scene 3 --frames 800 --frame-dt 0.02 --data-dir "$work/data" \
  --script "$work/drive.txt" --trace "$work/trace.jsonl" >"$work/out.txt" 2>&1; then
  echo "FAIL the free-ride run did not end well"; tail -n 15 "$work/out.txt"; exit 1
fi
if grep -E -i "error|terrain on" "$work/out.txt"; then
  echo "FAIL the free-ride run logged errors"; exit 1
fi
# Flat ground until the park's north edge at z = 175; then the road climbs
# about 9 m by z = 270 and 12 m by z = 300.
python3 - "$work/trace.jsonl" <<'PY' || exit 1
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
def need(ok, what):
    if not ok:
        print("FAIL", what); sys.exit(1)
park = [l["car"][1] for l in lines if 166 < l["car"][2] < 176]
need(park and max(park) < 1.0, "on the park's flat ground before its north edge: %s" % park[:5])
hill = [l["car"] for l in lines if l["car"][2] > 180]
need(len(hill) > 20, "the car drove on past the park's edge: last %s" % lines[-1]["car"])
rises = [b[1] - a[1] for a, b in zip(hill, hill[1:])]
need(sum(r > 0 for r in rises) > 0.8 * len(rises), "the height rises along the hill road")
last = hill[-1]
need(last[2] > 280 and last[1] > 9, "well up the hill by the end: %s" % last)
# The drive is blind (the gas held, no steering): the car may wander to the 20 m road bed's edge,
# but not off its shoulder.
need(abs(last[0]) < 12, "still on the road: %s" % last)
print("ok   the car leaves the park's flat ground and climbs the hill road (%.1f m up at z %.0f)" % (last[1], last[2]))
PY

# Level 7, the harbour, is dressed in "Theme Harbour": the sky and sea load, the car drives on the
# docks, and the sandy shore lies beyond the level's ground, under the sea's level.
cp -r "$(dirname "$0")/../../assets" "$work/assets"
grep -q '"Theme Harbour"' "$work/assets/scenes/level-07.json" || { echo "FAIL level 7 not dressed in the harbour theme"; exit 1; }
cat >"$work/harbour.txt" <<'SCRIPT'
@0 key down up
@1 expect field Theme SceneTheme.fogStart 90
@1 expect field Theme/Sea WaterSurface.waveHeight 0.3
@1 expect field Theme/Shore Terrain.size [1600,1600]
@1 expect position Theme/Sea 0 -0.6 0 0.01
@3s expect speed tag:Car above 5
SCRIPT
if ! "$exe" run --headless --assets "$work/assets" --scene "Level 7" --frames 200 --frame-dt 0.02 \
  --data-dir "$work/data2" --script "$work/harbour.txt" >"$work/harbour-out.txt" 2>&1; then
  echo "FAIL the harbour level did not run"; tail -n 15 "$work/harbour-out.txt"; exit 1
fi
if grep -E -i "error" "$work/harbour-out.txt"; then echo "FAIL the harbour level logged errors"; exit 1; fi
echo "ok   level 7 runs in the harbour theme: sky, sea, shore and docks"

# The stunt playground east of the park: from the lane's start, gas and boost held, the car clears
# the gap jump and lands on the step-up's platform.
cat >"$work/playground.txt" <<'SCRIPT'
@1 set "Car Sprinter" VehicleDebug.spawnPos [135,0.6,-90]
@1 call "Car Sprinter" VehicleDebug.ResetPosition
@2 key down up
@1s key down lshift
@6s print position "Car Sprinter"
@8s print position "Car Sprinter"
SCRIPT
"$exe" run --headless --scene "Free Ride" --frames 500 --data-dir "$work/data3" --script "$work/playground.txt" \
  >"$work/playground-out.txt" 2>&1
python3 - "$work/playground-out.txt" <<'PY' || exit 1
import re, sys
at = [tuple(map(float, m)) for m in re.findall(r"position Car Sprinter = \(([-0-9.e]+), ([-0-9.e]+), ([-0-9.e]+)\)", open(sys.argv[1]).read())]
if len(at) != 2 or not (at[0][1] > 2.5 and -25 < at[0][2] < 0) or not (at[1][1] > 3 and 15 < at[1][2] < 35):
    print("FAIL the playground: over the gap, then on the step-up: %s" % at); sys.exit(1)
print("ok   the playground's gap jump and step-up carry the car (%s, then %s)" % (at[0], at[1]))
PY

# A damaged heightmap is a load error that names the file (and the scene's object and field).
head -c 5000 "$work/assets/terrain/free-ride.height.png" >"$work/cut.png"
mv "$work/cut.png" "$work/assets/terrain/free-ride.height.png"
"$exe" run --headless --assets "$work/assets" --scene 3 --frames 5 --data-dir "$work/data3" >"$work/bad-out.txt" 2>&1
status=$?
if [ "$status" -ne 2 ] || ! grep -q "terrain/free-ride.height.png: damaged PNG data" "$work/bad-out.txt" ||
  ! grep -q 'object "Stunt Park/Ground": field "Terrain.heightmap"' "$work/bad-out.txt"; then
  echo "FAIL a damaged heightmap: status $status (wanted 2)"; cat "$work/bad-out.txt" | tail -n 5; exit 1
fi
echo "ok   a damaged heightmap is a load error naming the file"
