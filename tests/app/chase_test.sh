#!/usr/bin/env bash
# Chasing cars in the real executable: free ride and stunt mode show the HUD's chase button and take
# the C key; the chaser starts behind the player's car, clear of it and on the ground, and drives
# after it. A career level shows no chase button and the key sends nothing.
set -u
exe="$1"
root="$(mktemp -d)"; trap 'rm -rf "$root"' EXIT
failed=0
report() { # name, output, awk verdict program over the output
  local verdict
  if verdict="$(awk "$3" <<<"$2")"; then echo "ok   $1: $verdict"; else
    echo "FAIL $1: $verdict"; echo "$2" | tail -n 20 | sed 's/^/    /'; failed=$((failed + 1)); fi
}
play() { # data folder, scene, frames, script lines...
  local dir="$1" scene="$2" frames="$3"; shift 3
  printf '%s\n' "$@" >"$dir/script.txt"
  "$exe" run --headless --data-dir "$dir" --scene "$scene" --frame-dt 0.02 --frames "$frames" --script "$dir/script.txt" 2>&1
}
# The player's car and the chaser from the printed lines: behind (along the car's heading), clear of
# it, at its height, and later driving.
behind='
  function xyz(line, v) { sub(/.*= \(/, "", line); sub(/\).*/, "", line); split(line, v, ", ") }
  /^active Gameplay Canvas\/HUD\/Chase = / { shown = $NF }
  /^rotation Car / && !yaw { xyz($0, r); yaw = r[2] * 3.14159265 / 180 }
  /^position Car / && !n++ { xyz($0, car0) }
  /^position Chase Car / && !m++ { xyz($0, ch0) }
  /^speed Chase Car / { speed = $5 }
  END {
    if (shown != "true") { print "the chase button is not shown"; exit 1 }
    if (m < 2) { print "no chasing car"; exit 1 }
    dx = ch0[1] - car0[1]; dz = ch0[3] - car0[3]
    along = dx * sin(yaw) + dz * cos(yaw); gap = sqrt(dx * dx + dz * dz); dy = ch0[2] - car0[2]
    printf "chaser %.1f m behind, %.1f m away, %.1f m higher; %.1f m/s later\n", -along, gap, dy, speed
    if (!(along < -6 && gap > 6 && dy > -1.5 && dy < 1.5 && speed > 3)) exit 1
  }'

free="$root/free"; mkdir -p "$free"
report "free ride: the C key sends a chaser behind the car" "$(play "$free" "Free Ride" 420 \
  '@1 set pref Mode text Free' '@1 set pref IsStuntMode int 0' '@60 key down up' \
  '@200 print active "Gameplay Canvas/HUD/Chase"' '@200 print rotation "Car Sprinter"' \
  '@200 key down c' '@200 print position "Car Sprinter"' '@201 key up c' '@201 print position "Chase Car"' \
  '@400 print position "Car Sprinter"' '@400 print position "Chase Car"' '@400 print speed "Chase Car"')" "$behind"

stunt="$root/stunt"; mkdir -p "$stunt"
play "$stunt" "Main Menu" 3 '@1 set pref IsStuntMode int 1' '@1 set pref Mode text Free' '@2 quit' >/dev/null
report "stunt mode: the chase button sends a chaser behind the car" "$(play "$stunt" "Free Ride" 420 \
  '@60 key down up' '@200 print active "Gameplay Canvas/HUD/Chase"' '@200 print rotation "Car Sprinter"' \
  '@200 click "Gameplay Canvas/HUD/Chase"' '@200 print position "Car Sprinter"' '@201 print position "Chase Car"' \
  '@400 print position "Car Sprinter"' '@400 print position "Chase Car"' '@400 print speed "Chase Car"')" "$behind"

career="$root/career"; mkdir -p "$career"
report "a career level: no chase button, the key sends nothing" "$(play "$career" "Level 1" 120 \
  '@1 set pref Mode text Career' '@1 set pref IsStuntMode int 0' '@40 print active "Gameplay Canvas/HUD/Chase"' \
  '@50 key down c' '@51 key up c' '@100 try print position "Chase Car"')" '
  /^active Gameplay Canvas\/HUD\/Chase = / { shown = $NF }
  /^position Chase Car = / { sent = ($0 !~ /skipped/) }
  /error:/ { err = $0 }
  END { if (err != "") { print err; exit 1 }
        printf "button shown: %s, chaser sent: %s\n", shown, sent ? "yes" : "no"
        if (shown != "false" || sent) exit 1 }'

[ "$failed" -eq 0 ]
