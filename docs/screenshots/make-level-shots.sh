#!/usr/bin/env bash
# Pictures of four redesigned career levels at their liveliest moment, 1280 x 720: the autopilot
# drives each level headless with a trace; the top of the biggest jump on the way is found in the
# trace, and the screenshot command draws that frame (level-01-kicker-ring.png, level-07-quay-gap.png,
# level-11-rooftop-gap.png, level-16-narrow-pier.png).
# Usage: docs/screenshots/make-level-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
printf '@0 autopilot on\n' >"$work/pilot.txt"
for shot in "1 level-01-kicker-ring" "7 level-07-quay-gap" "11 level-11-rooftop-gap" "16 level-16-narrow-pier"; do
  set -- $shot
  "$exe" run --headless --scene "Level $1" --frames 6000 --frame-dt 0.0166667 --data-dir "$work/data" \
    --script "$work/pilot.txt" --trace "$work/trace.jsonl" >/dev/null
  # The frame at the top of the biggest rise of the car (a jump), as the trace saw it.
  frame=$(python3 - "$work/trace.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
best, at, start = 0.0, len(lines) // 2, None
for i in range(1, len(lines)):
    rising = lines[i]["car"][1] > lines[i - 1]["car"][1] + 0.05
    if rising and start is None:
        start = i - 1
    if not rising and start is not None:
        gain = lines[i - 1]["car"][1] - lines[start]["car"][1]
        if gain > best:
            best, at = gain, i - 1
        start = None
print(max(1, round(lines[at]["t"] / 0.0166667)))
PY
)
  "$exe" screenshot --scene "Level $1" --frames "$frame" --frame-dt 0.0166667 --draw-last 1 --data-dir "$work/data" \
    --script "$work/pilot.txt" --out "$here/$2.png" >/dev/null
  echo "$2.png: frame $frame"
done
