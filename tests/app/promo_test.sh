#!/usr/bin/env bash
# Cross-promotion end to end through the real executable: the shipped promo folder on a first
# launch, the level-complete popup's panel on a later one, a later launch without network, and the
# same folder served over HTTP by `promo serve` with --promo-url, and a served folder whose pictures
# are too large or no pictures.
set -u
exe="$1"; scripts="$2"; assets="$3"
data="$(mktemp -d)"; fresh="$(mktemp -d)"; served="$(mktemp)"; hostile="$(mktemp -d)"
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$data" "$fresh" "$served" "$hostile"; }
trap cleanup EXIT
source "$(dirname "$0")/check.sh"

run=("$exe" run --headless)
check "first launch: chain, ids, rate link, native panel, tap, new game" 0 "" \
  "${run[@]}" --data-dir "$data" --frames 450 --script "$scripts/first-launch.txt"
check "the settings file was saved" 0 "" test -s "$data/ORV_SettingsFile.orv"
check "later launch: the level-complete popup's native panel" 0 "" \
  "${run[@]}" --data-dir "$data" --frames 3150 --script "$scripts/level-complete.txt"
check "later launch without network starts the ads from the settings file" 0 "" \
  "${run[@]}" --data-dir "$data" --frames 450 --promo-url http://127.0.0.1:1 --script "$scripts/offline-later-launch.txt"
check "a bad --promo-url is refused" 2 "expected an http or https address" \
  "${run[@]}" --data-dir "$fresh" --frames 2 --promo-url "file:///etc"

"$exe" promo serve "$assets/promo" --port 0 >"$served" 2>&1 &
server=$!
for _ in $(seq 200); do grep -q "serving" "$served" && break; sleep 0.05; done
url="$(grep -oE 'http://127\.0\.0\.1:[0-9]+' "$served" | head -n 1)"
check "promo serve listens on the loopback address" 0 "" test -n "$url"
check "a first launch against the served folder" 0 "" \
  "${run[@]}" --data-dir "$fresh" --frames 3100 --promo-url "$url" --script "$scripts/served-launch.txt"
check "the pictures came from the server" 0 "GET /wp-content/creatives/pictures/sky_jump_[12].png 200" cat "$served"
check "promo serve of a missing folder" 2 "is not a folder" "$exe" promo serve "$fresh/none"
kill "$server"; wait "$server" 2>/dev/null; server=""

# Sky Jump's pictures become real 4096 x 4096 PNGs, Drift King's no picture at all.
cp -r "$assets/promo/." "$hostile/folder"
pictures="$hostile/folder/wp-content/creatives/pictures"
python3 - "$pictures/sky_jump_1.png" "$pictures/sky_jump_2.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
side = 4096
rows = (b"\0" + b"\xc8\x32\x32\xff" * side) * side
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b"")
for path in sys.argv[1:]:
    open(path, "wb").write(png)
PY
echo "<html>not found</html>" >"$pictures/drift_king_1.png"
# A log of its own: the first server's "serving" line must not be read for this one's port (the
# background server may not have opened its output yet when the wait below starts).
hostile_served="$hostile/served.txt"
"$exe" promo serve "$hostile/folder" --port 0 >"$hostile_served" 2>&1 &
server=$!
for _ in $(seq 200); do grep -q "serving" "$hostile_served" 2>/dev/null && break; sleep 0.05; done
url="$(grep -oE 'http://127\.0\.0\.1:[0-9]+' "$hostile_served" | head -n 1)"
check "a first launch against pictures too large or no pictures" 0 "" \
  "${run[@]}" --data-dir "$hostile/data" --frames 120000 --promo-url "$url" --script "$scripts/hostile-pictures.txt"
for picture in sky_jump_1 sky_jump_2 drift_king_1; do
  check "the refused $picture.png is asked for four times at most" 0 "^[0-4]$" \
    bash -c 'grep -c "GET /wp-content/creatives/pictures/$1.png" "$2" || true' - "$picture" "$hostile_served"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
