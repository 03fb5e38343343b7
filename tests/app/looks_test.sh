#!/usr/bin/env bash
# The look end to end: both GL paths of the real executable, and the stored quality applied at start.
set -u
exe="$1"
data="$(mktemp -d)"; out="$(mktemp -d)"; trap 'rm -rf "$data" "$out"' EXIT
source "$(dirname "$0")/check.sh"

# Mesa's GL drivers keep allocations until the process ends; the sanitizer build would call them leaks.
gl_env=(env SDL_VIDEODRIVER=offscreen "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0")
shot=("$exe" screenshot --data-dir "$data" --scene "Level 5" --frames 5 --width 320 --height 180)
check "--gl es draws a level through an OpenGL ES context" 0 "renderer: .*OpenGL ES 3" \
  "${gl_env[@]}" "${shot[@]}" --gl es --out "$out/es.png"
check "--gl core draws it through desktop OpenGL" 0 "renderer: .*Core Profile" \
  "${gl_env[@]}" "${shot[@]}" --gl core --out "$out/core.png"
for f in es core; do
  [ -s "$out/$f.png" ] || { echo "FAIL no picture from --gl $f"; failed=$((failed + 1)); }
done
check "--gl with anything else is refused with exit status 2" 2 "^error: --gl: vulkan is not allowed \(es or core\)" \
  "${shot[@]}" --gl vulkan --out "$out/x.png"

run=("$exe" run --headless --data-dir "$data" --scene 0 --frames 3)
printf '@1 set pref Quality int 2\n' >"$out/high.txt"
printf '@1 set pref Quality int 9\n' >"$out/beyond.txt"
check "a fresh player starts at low quality" 0 "^quality: Low \(level 0\)" "${run[@]}"
check "the quality the player stored is applied at start-up" 0 "" "${run[@]}" --script "$out/high.txt"
check "... on the next start" 0 "^quality: High \(level 2\)" "${run[@]}"
check "a stored quality beyond the levels starts at the nearest one" 0 "" "${run[@]}" --script "$out/beyond.txt"
check "... which is High" 0 "^quality: High \(level 2\)" "${run[@]}"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
