#!/usr/bin/env bash
# A car driven with the gas held through a turn, in the real executable and a real level: with the
# keys and with the on-screen pedal and steering buttons, the heading four seconds after the
# steering is straightened stays within 15 degrees of where the steering left it; the pedal's
# throttle ramps in rather than jumping to full.
set -u
exe="$1"; scripts="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failed=0

# The yaw change between the two printed rotations, folded into -180..180.
settle() { grep -E '^rotation tag:Car' <<<"$1" | sed -E 's/.*\(([^,]*), ([^,]*),.*/\2/' |
  awk 'NR == 1 { a = $1 } NR == 2 { d = $1 - a; while (d > 180) d -= 360; while (d < -180) d += 360;
       print (d < 0 ? -d : d) }'; }

for script in handling-keys.txt handling-pedal.txt; do
  mkdir -p "$work/$script"
  out="$("$exe" run --headless --data-dir "$work/$script" --frames 500 --scene "Level 1" --script "$scripts/$script" 2>&1)"
  status=$?
  turn="$(settle "$out")"
  ok=1
  [ "$status" -eq 0 ] && [ -n "$turn" ] && awk -v t="$turn" 'BEGIN { exit !(t <= 15) }' && ok=0
  if [ "$script" = handling-pedal.txt ]; then
    ramp="$(grep -E '^tag:Car Vehicle.throttle = ' <<<"$out" | head -n 1 | sed 's/.*= //')"
    awk -v r="${ramp:-1}" 'BEGIN { exit !(r > 0.1 && r < 0.6) }' || ok=1
  fi
  if [ "$ok" -eq 0 ]; then
    echo "ok   $script: turned on by ${turn} degrees after the release"
  else
    echo "FAIL $script: status $status, turned on by ${turn:-?} degrees"; echo "$out" | tail -n 12 | sed 's/^/    /'
    failed=$((failed + 1))
  fi
done
[ "$failed" -eq 0 ]
