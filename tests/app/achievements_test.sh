#!/usr/bin/env bash
# The achievements in real play: every statistic they measure is written by the action that counts
# it (each run does the action and reads the stored key), and the panel shows and pays what was stored.
set -u
exe="$1"; scripts="$2"
root="$(mktemp -d)"; trap 'rm -rf "$root"' EXIT
source "$(dirname "$0")/check.sh"

fresh() { local d="$root/$1"; mkdir -p "$d"; echo "$d"; }
headless() { "$exe" run --headless --data-dir "$1" --scene "Main Menu" --frames 3000 --script "$scripts/$2"; }

nonzero='= ([0-9]*[1-9]|0\.[0-9]*[1-9])'
player="$(fresh player)"
check "the autopilot wins level 1" 0 "Level 1: won" "$exe" autoplay --level 1 --data-dir "$player"
check "share, like, stunt mode, repairs and a car bought carry a player through two tiers" 0 \
  "$(for k in TotalDrift SingleDrift DriftDistance SingleDriftDistance JumpDistance SingleJumpDistance; do
       echo "pref $k $nonzero"; done)" \
  headless "$player" achievements-run.txt
check "free ride, repairs and pause-panel restarts are counted" 0 "" headless "$(fresh repair)" stats-repair-and-restart.txt
check "yes on the rate prompt stores RateGame" 0 "" headless "$(fresh rate)" stats-rate.txt
check "the panel works with the keyboard" 0 "" headless "$(fresh keyboard)" achievements-keyboard.txt

# longest KEY METRES FRAMES SCRIPT: the first car, steered with the keys of SCRIPT from the free-ride
# start, stores a longest distance under KEY of at least METRES.
longest() {
  local key="$1" least="$2" frames="$3" script="$4" out metres
  out="$("$exe" run --headless --data-dir "$(fresh "$key")" --scene 3 --frame-dt 0.02 --frames "$frames" \
    --script "$scripts/$script" 2>&1)" || { echo "$out" | tail -n 5; return 1; }
  metres="$(sed -n "s/^pref $key = //p" <<<"$out")"
  echo "longest $key $metres m"
  awk -v m="${metres:-0}" -v least="$least" 'BEGIN { exit !(m >= least) }'
}

# The longest airtime goals by driving: up the mega ramp's run-in and over its kicker, without the
# boost, the car flies past the 150 m of "Cover 150m In Single AirTime " (and so the 100 m goal of
# the tier after it).
check "the mega ramp's jump passes the longest airtime goal" 0 "longest SingleJumpDistance" \
  longest SingleJumpDistance 150 2400 mega-ramp-airtime.txt

# The longest single drift by driving: the first car, steered with the keys from the free-ride start
# onto the drift pad, holds one powered drift in circles on it past the 350 m of "Cover 350m By
# Drifting In Single Run"; the achievements panel then shows that goal reached and pays it.
drift() {
  local out metres data
  data="$(fresh drift)"
  out="$("$exe" run --headless --data-dir "$data" --scene 3 --frame-dt 0.02 --frames 1900 \
    --script "$scripts/drift-pad.txt" 2>&1)" || { echo "$out" | grep -v "^ok: " | tail -n 5; return 1; }
  metres="$(sed -n 's/^pref SingleDriftDistance = //p' <<<"$out")"
  echo "longest single drift $metres m"
  awk -v m="${metres:-0}" 'BEGIN { exit !(m >= 350) }' || return 1
  headless "$data" drift-goal.txt
}
check "a held drift on the drift pad passes the longest single-drift goal, which pays" 0 "longest single drift" drift

# Stunt mode on level 1 with the autopilot, frame by frame: every airtime the banner shows a jump for
# (the kicker, and whatever a tumbling car does after it) adds that distance to "JumpDistance" when
# the car comes down, unless it ended in a crash or a respawn. Nothing here counts frames of the track.
stunt="$(fresh stunt)"
printf '@1 set pref IsStuntMode int 1\n@1 set pref Mode text Career\n@2 quit\n' >"$root/stunt-prep.txt"
printf '@3 print field "Gameplay Canvas" VehicleMenu.newVehicle\n@4 quit\n' >"$root/stunt-car.txt"
"$exe" run --headless --data-dir "$stunt" --scene "Main Menu" --frames 3 --script "$root/stunt-prep.txt" >/dev/null 2>&1
car="$("$exe" run --headless --data-dir "$stunt" --scene "Level 1" --frames 5 --script "$root/stunt-car.txt" 2>&1 |
  sed -n 's/.*VehicleMenu.newVehicle = "\(.*\)"$/\1/p')"
{ echo "@1 autopilot on"
  for f in $(seq 2 3000); do
    for field in jumpString jumpDist stuntString; do echo "@$f print field \"$car\" StuntDetect.$field"; done
    echo "@$f print position \"$car\""; echo "@$f print pref JumpDistance float"
  done; } >"$root/stunt-watch.txt"
jumps_kept() {
  "$exe" run --headless --data-dir "$stunt" --scene "Level 1" --frame-dt 0.02 --frames 3000 \
    --script "$root/stunt-watch.txt" 2>&1 | awk '
    / StuntDetect\.jumpString = / { js = $0; sub(/.*= /, "", js); next }
    / StuntDetect\.jumpDist = / { jd = $NF; next }
    / StuntDetect\.stuntString = / { ss = $0; sub(/.*= /, "", ss); next }
    /^position / { p = $0; gsub(/.*= \(|\)|,/, "", p); split(p, xyz, " "); next }
    /^pref JumpDistance = / {
      stored = $NF; frames++
      moved = (xyz[1] - px) ^ 2 + (xyz[2] - py) ^ 2 + (xyz[3] - pz) ^ 2
      if (frames > 1 && pjs != "\"\"" && js == "\"\"" && ss != "\"Crashed\"" && moved < 25) {
        landed++; got = stored - pstored
        if (got < pjd - 1e-3 || got > pjd + 1e-3) {
          printf "frame %d: the banner showed %s (%.3f m), %.3f m was stored\n", frames + 1, pjs, pjd, got; lost++
        }
        if (pjd > longest) longest = pjd
      }
      pjs = js; pjd = jd; pstored = stored; px = xyz[1]; py = xyz[2]; pz = xyz[3]; next }
    END {
      printf "%d frames, %d shown jumps landed, the longest %.1f m, %d not stored\n", frames, landed, longest, lost
      exit !(lost == 0 && frames > 2000 && longest > 5) }'
}
check "stunt mode, level 1: every jump the banner shows is stored on landing" 0 "not stored" jumps_kept

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
