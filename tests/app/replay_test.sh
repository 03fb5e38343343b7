#!/usr/bin/env bash
# Run files through the real executable: an autopilot run recorded and played back passes the same
# rings at the same times with the car where it was; the won run is kept as the level's ghost; the
# developer ghost; damaged or foreign files refused by name and left as they are.
set -u
exe="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

if ! "$exe" autoplay --level 2 --quiet --data-dir "$work/data" --record "$work/l2.run" \
  --trace "$work/autoplay.jsonl" >"$work/autoplay.txt" 2>&1; then
  tail -n 15 "$work/autoplay.txt"; fail "the recorded autoplay run was not won"
fi
grep -q "recorded .* of Level 2 .* to $work/l2.run" "$work/autoplay.txt" || fail "no line about the run file"
[ -f "$work/data/runs/level-02-best.run" ] || fail "the won run was not kept as the level's ghost"
size=$(stat -c %s "$work/l2.run")
echo "ok   the run is written ($size bytes)"

if ! "$exe" replay "$work/l2.run" --quiet --trace "$work/replay.jsonl" >"$work/replay.txt" 2>&1; then
  cat "$work/replay.txt"; fail "the replay did not pass the rings as recorded"
fi
grep -q "every ring at its recorded time" "$work/replay.txt" || fail "no verdict line: $(tail -n 3 "$work/replay.txt")"
# The autopilot's ring lines and the replay's ring lines give the same rings at the same times.
python3 - "$work/autoplay.txt" "$work/replay.txt" "$work/autoplay.jsonl" "$work/replay.jsonl" "$size" <<'PY' || exit 1
import json, math, re, sys
def need(ok, what):
    if not ok:
        print("FAIL", what); sys.exit(1)
drove = re.findall(r"^ring (\d+) passed at ([\d.]+) s$", open(sys.argv[1]).read(), re.M)
played = re.findall(r"^ring (\d+) passed at ([\d.]+) s \(the run: ([\d.]+) s\)$", open(sys.argv[2]).read(), re.M)
need(len(drove) >= 3 and len(played) == len(drove), "as many rings in the replay: %s / %s" % (drove, played))
# The autopilot counts from its first step, the run from the car's spawn, one step earlier.
for (ring, t), (ring2, t2, recorded) in zip(drove, played):
    need(ring == ring2 and abs(float(t2) - float(recorded)) < 0.011, "ring %s at its recorded time" % ring2)
    need(abs(float(t) - 0.02 - float(t2)) < 0.011, "ring %s at %s s driven, %s s replayed" % (ring, t, t2))
a = {l["t"]: l for l in map(json.loads, open(sys.argv[3]))}
b = {l["t"]: l for l in map(json.loads, open(sys.argv[4]))}
same = sorted(set(a) & set(b))
need(len(same) > 0.9 * len(b), "the traces line up in time (%d of %d lines)" % (len(same), len(b)))
worst = max(math.dist(a[t]["car"], b[t]["car"]) for t in same)
need(worst < 0.05, "the replayed car within 5 cm of the driven one (%.3f m)" % worst)
need(all(a[t]["ring"] == b[t]["ring"] and a[t]["won"] == b[t]["won"] for t in same), "the same next ring at every line")
seconds = max(same)
per_minute = int(sys.argv[5]) * 60 / seconds
need(per_minute < 100 * 1024, "under 100 KB a minute (%.0f)" % per_minute)
print("ok   the replay passes the same rings at the same times, the car within %.1f mm (%.1f KB a minute)"
      % (worst * 1000, per_minute / 1024))
PY
"$exe" replay "$work/data/runs/level-02-best.run" --quiet >"$work/ghost.txt" 2>&1 || fail "the kept ghost does not replay"
echo "ok   the kept ghost replays as run"

# A run whose car is another one than its name says (a hand edit, another install's garage): it is
# replayed in the car its index gives, with a line saying so.
python3 - "$work/l2.run" "$work/other-car.run" <<'PY' || exit 1
import sys, zlib
b = bytearray(open(sys.argv[1], "rb").read()[:-4])
at = b.index(b"Car ") + b[b.index(b"Car ") - 1]  # the car name's text, then its index
b[at] = 2  # zigzag 1: the garage's second car
open(sys.argv[2], "wb").write(bytes(b) + zlib.crc32(bytes(b)).to_bytes(4, "little"))
PY
"$exe" replay "$work/other-car.run" --quiet >"$work/other-car.txt" 2>&1 || fail "the run in another car: $(tail -n 3 "$work/other-car.txt")"
grep -q "replay: the run was driven in \"Car Sprinter\"; this game has \"Car .*\" in its place" "$work/other-car.txt" ||
  fail "no line about the other car: $(head -n 3 "$work/other-car.txt")"
echo "ok   a run in another car says so and still replays"

# The developer ghost: the autopilot's run kept in the data folder it names.
"$exe" autoplay --level 1 --quiet --record-ghost --data-dir "$work/dev" >"$work/dev.txt" 2>&1 ||
  fail "autoplay --record-ghost: $(tail -n 3 "$work/dev.txt")"
"$exe" replay "$work/dev/runs/level-01-developer.run" --quiet >/dev/null 2>&1 || fail "the developer ghost does not replay"
echo "ok   the developer ghost is kept and replays"

# Scripted runs: `record` writes the run of the autopilot's win, `replay` drives the car along it in a
# fresh data folder, and the level is won in the same time.
cat >"$work/record.txt" <<SCRIPT
@0 wait 30s active tag:Car true
@+0 autopilot on
@+0 wait 120s autopilot won
@+0 record $work/scripted.run
@+0 quit
SCRIPT
cat >"$work/replay.txt" <<SCRIPT
@0 wait 30s active tag:Car true
@+0 replay $work/scripted.run
@+0 wait 120s field tag:LevelManager LevelManager.collectedRings 6
@+0 quit
SCRIPT
for kind in record replay; do
  "$exe" run --headless --scene "Level 1" --frames 20000 --frame-dt 0.02 --data-dir "$work/script-$kind" \
    --script "$work/$kind.txt" >"$work/script-$kind.txt" 2>&1 || fail "the scripted $kind: $(tail -n 3 "$work/script-$kind.txt")"
done
won=$(grep -o "records: Level 1 won in [0-9.]* s" "$work/script-record.txt")
[ -n "$won" ] && grep -q "$won" "$work/script-replay.txt" || fail "the scripted replay was not won in the same time ($won)"
grep -q "replaying $work/scripted.run" "$work/script-replay.txt" || fail "no replay line"
echo "ok   a scripted run records and plays back ($won)"

# Pictures of a short run (three seconds of level 1 recorded by a script), rendered off screen.
cat >"$work/short.txt" <<SCRIPT
@0 wait 30s active tag:Car true
@+0 autopilot on
@3s record $work/short.run
@+0 quit
SCRIPT
"$exe" run --headless --scene "Level 1" --frames 2000 --frame-dt 0.02 --data-dir "$work/short" \
  --script "$work/short.txt" >"$work/short-run.txt" 2>&1 || fail "the short run: $(tail -n 3 "$work/short-run.txt")"
SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 "$exe" replay "$work/short.run" --quiet --shots "$work/shots" --width 320 \
  --height 180 >"$work/shots.txt" 2>&1; status=$?
if [ $status -eq 3 ]; then
  echo "skip pictures: nothing renders here ($(tail -n 1 "$work/shots.txt"))"
else
  [ $status -eq 0 ] || fail "replay --shots: exit status $status: $(tail -n 3 "$work/shots.txt")"
  n=$(ls "$work/shots" | grep -c '^shot-...\.png$')
  [ "$n" -eq 3 ] || fail "replay --shots: $n pictures for 3 s, 3 wanted"
  head -c 8 "$work/shots/shot-002.png" | od -An -c | grep -q "P   N   G" || fail "replay --shots: not a PNG file"
  echo "ok   replay --shots saves a picture a second"
fi

# Bad files: each refused with exit status 2, a message naming the file and what is wrong, untouched.
head -c 100 "$work/l2.run" >"$work/cut.run"
printf 'not a run at all' >"$work/garbage.run"
cp "$work/l2.run" "$work/flipped.run"; printf '\x55' | dd of="$work/flipped.run" bs=1 seek=500 conv=notrunc status=none
cp "$work/l2.run" "$work/v9.run"; printf '\x09' | dd of="$work/v9.run" bs=1 seek=4 conv=notrunc status=none
for case in "cut.run:bad checksum" "garbage.run:not a run file" "flipped.run:bad checksum" \
  "v9.run:version 9; this game reads version 1" "missing.run:cannot"; do
  file="$work/${case%%:*}"; want="${case#*:}"
  before=$( [ -f "$file" ] && sha1sum <"$file" )
  "$exe" replay "$file" >"$work/bad.txt" 2>&1; status=$?
  [ $status -eq 2 ] || fail "replay ${case%%:*}: exit status $status, 2 wanted"
  grep -q "error: replay $file: .*$want" "$work/bad.txt" || fail "replay ${case%%:*}: $(cat "$work/bad.txt")"
  [ "$before" = "$( [ -f "$file" ] && sha1sum <"$file" )" ] || fail "${case%%:*} was changed"
done
echo "ok   damaged and foreign run files are refused by name and left alone"
if "$exe" autoplay --level 1 --quiet --record "$work/no/such/folder/x.run" --data-dir "$work/d3" >"$work/unwritable.txt" 2>&1; then
  : # the folder is made
fi
[ -f "$work/no/such/folder/x.run" ] || fail "--record does not make the folder it names"
chmod 500 "$work/no/such/folder"
if [ "$(id -u)" != 0 ]; then
  "$exe" autoplay --level 1 --quiet --record "$work/no/such/folder/y.run" --data-dir "$work/d4" >"$work/unwritable.txt" 2>&1 &&
    fail "an unwritable run file was taken as written"
  grep -q "error: --record: .*y.run" "$work/unwritable.txt" || fail "no message naming the run file: $(cat "$work/unwritable.txt")"
fi
echo "ok   --record names a file it cannot write"
