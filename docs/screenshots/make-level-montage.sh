#!/usr/bin/env bash
# One picture of the sixteen career levels mid-run, four by four (level 1 top left, level 4 top
# right, level 16 bottom right), each 480 x 270: the autopilot drives each level headless with a
# trace, and the screenshot command draws the frame where the level's landmarks show best ahead of
# the car (or at 45 % of the time it took to win when none does).
# Usage: docs/screenshots/make-level-montage.sh [EXE] [OUT]
#   EXE defaults to build/release/app/stunt-rings, OUT to docs/screenshots/levels-montage.png; run
#   it with an older build (and OUT levels-montage-before.png) for the look before a change.
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
out="${2:-$here/levels-montage.png}"
printf '@0 autopilot on\n' >"$work/pilot.txt"
for n in $(seq 1 16); do
  "$exe" run --headless --scene "Level $n" --frames 9000 --frame-dt 0.0166667 --data-dir "$work/data-$n" \
    --script "$work/pilot.txt" --trace "$work/trace-$n.jsonl" >"$work/run.log" 2>&1
  frame=$(python3 - "$work/trace-$n.jsonl" "$here/../../assets/scenes/level-$(printf %02d "$n").json" <<'PY'
import json, math, sys
# The moment of the run that frames the level's landmarks best: each one counts by its size in
# view (one over its distance) while it stands within 18 degrees of the car's heading, at 60-450 m,
# and less within 5 degrees, where the car's HUD panels cover the horizon; before the car has won. With no landmark in view, 45 % of the winning time.
trace = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
marks = []
def walk(o):
    if o.get("name", "").startswith("Landmark"):
        marks.append(o["transform"]["position"])
    for c in o.get("children", []):
        walk(c)
for o in json.load(open(sys.argv[2]))["objects"]:
    walk(o)
end = next((l["t"] for l in trace if l["won"] or l["lost"]), trace[-1]["t"])
best, at = 0.0, end * 0.45
for l in trace:
    if l["t"] < 3 or l["t"] >= end or l["speed"] < 5:
        continue
    x, _, z = l["car"]
    score = 0.0
    for mx, _, mz in marks:
        d = math.hypot(mx - x, mz - z)
        off = (math.degrees(math.atan2(mx - x, mz - z)) - l["heading"] + 180) % 360 - 180
        if 60 < d < 450 and abs(off) < 18:
            score += (0.35 if abs(off) < 5 else 1) / d
    if score > best:
        best, at = score, l["t"]
print(max(1, round(at / 0.0166667)))
PY
)
  "$exe" screenshot --scene "Level $n" --frames "$frame" --frame-dt 0.0166667 --draw-last 1 \
    --data-dir "$work/data-$n" --script "$work/pilot.txt" --width 480 --height 270 \
    --out "$work/level-$(printf %02d "$n").png" >"$work/shot.log" 2>&1
  echo "level $n: frame $frame"
done
python3 - "$work" "$out" <<'PY'
import os, struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path + ": an 8-bit RGB or RGBA picture"
            px = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    raw, stride, rows, prev = zlib.decompress(idat), width * px, [], bytearray(width * px)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - px] if i >= px else 0
            b, c = prev[i], prev[i - px] if i >= px else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if px == 3 else bytes(v for j, v in enumerate(line) if j % 4 != 3))
        prev = line
    return width, height, rows

work, out = sys.argv[1], sys.argv[2]
tiles = [read_png(os.path.join(work, "level-%02d.png" % n)) for n in range(1, 17)]
w, h, gap = tiles[0][0], tiles[0][1], 4
W, H = 4 * w + 5 * gap, 4 * h + 5 * gap
canvas = [bytearray(b"\x18\x18\x1c" * W) for _ in range(H)]
for k, (_, _, rows) in enumerate(tiles):
    x0, y0 = gap + (k % 4) * (w + gap), gap + (k // 4) * (h + gap)
    for y, row in enumerate(rows):
        canvas[y0 + y][3 * x0:3 * (x0 + w)] = row
raw = b"".join(b"\x00" + bytes(r) for r in canvas)
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
with open(out, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
print(out)
PY
