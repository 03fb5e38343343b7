#!/usr/bin/env bash
# `--trace FILE`: what a tester's driver reads while level 1 is driven with the throttle held.
set -u
exe="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
cat >"$work/drive.txt" <<'SCRIPT'
@0 key down up
@6s quit
SCRIPT
if ! "$exe" run --headless --scene "Level 1" --frames 600 --data-dir "$work/data" --script "$work/drive.txt" \
  --trace "$work/trace.jsonl" >"$work/out.txt" 2>&1; then
  echo "FAIL the traced run did not end well"; tail -n 15 "$work/out.txt"; exit 1
fi
# Ten lines a second of game time; the car leaves the start ring along +z (heading 0) and passes ring 1
# at z = -50, after which the next ring is ring 2 of the level file, on the crest of the hill.
python3 - "$work/trace.jsonl" <<'PY' || exit 1
import json
import math, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
def need(ok, what):
    if not ok:
        print("FAIL", what); sys.exit(1)
need(55 <= len(lines) <= 62, "about 60 lines in 6 s, got %d" % len(lines))
gaps = [b["t"] - a["t"] for a, b in zip(lines, lines[1:])]
need(all(0.09 <= g <= 0.12 for g in gaps), "a line every 0.1 s: %s" % sorted(set(round(g, 3) for g in gaps)))
need(all(l["scene"] == "Level 1" and l["rings"] == 6 for l in lines), "scene and ring count on every line")
first, last = lines[0], lines[-1]
need(first["next"] == [0, 0.32, -100] and first["ring"] == 0, "the start ring first: %s" % first)
need(abs(((last["heading"] + 180) % 360) - 180) < 2, "heading about 0 down the straight: %s" % last["heading"])
need(last["speed"] > 10 and last["car"][2] > -50, "past ring 1 at speed: %s" % last)
need(last["ring"] >= 2 and last["next"] == [135, 4.82, 65], "ring 2 next once ring 1 is passed: %s" % last)
need(not last["won"] and not last["lost"], "still running")
ahead = [math.dist(l["road"], l["car"]) for l in lines]
need(all(10 <= d <= 20 for d in ahead[5:]), "the road point about 14 m ahead: %s" % [round(d) for d in ahead])
print("ok   the trace follows the car and its next ring")
PY
if "$exe" run --headless --scene "Level 1" --frames 5 --trace "$work/no/such/folder/t.jsonl" >"$work/bad.txt" 2>&1; then
  echo "FAIL an unwritable trace file was accepted"; exit 1
fi
grep -q -- "--trace $work/no/such/folder/t.jsonl: cannot write" "$work/bad.txt" ||
  { echo "FAIL the error names the trace file:"; cat "$work/bad.txt"; exit 1; }
echo "ok   an unwritable trace file is a clear error"
