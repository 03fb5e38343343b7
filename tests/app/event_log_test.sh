#!/usr/bin/env bash
# A player's first session through the real executable and scenes: splash, consent, free ride, a
# career level lost on time, the same level won by skipping rings for rewarded videos. Checks that
# the event log holds every analytics event this path sends, with its parameters; that a shown ad
# stops the game's clock and input and gives both back; and that the same run twice gives the same
# event log and output, byte for byte.
set -u
exe="$1"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }

# The main menu and level list steps, all in one place: they follow those screens' layout.
# Play opens the garage, Select the mode panel; level 3 is opened as if levels 1 and 2 were won.
menu_free_ride='click "Canvas/Main Buttons/Play"
@3.1s click "Canvas/Garage/Select"
@3.2s click "Canvas/Mode Panel/Free Ride"'
menu_career='set pref LevelComplete int 3
@7.5s click "Canvas/Main Buttons/Play"
@7.6s click "Canvas/Garage/Select"
@7.7s click "Canvas/Mode Panel/Career"'
levels_level3='click "Canvas/Grid/3"'

timer='"Gameplay Canvas/HUD/Timer/Value"'
skip='click "Gameplay Canvas/HUD/Skip"'
watch='click "Gameplay Canvas/Skip Choice/Panel/Watch Video"'
cat >"$work/session.txt" <<EOF
@1 click "Canvas/Consent Popup/Accept"
@3s expect scene "Main Menu"
@3s $menu_free_ride
@6s expect scene 3
@6s key down back
@6.1s key up back
@6.5s expect active "Gameplay Canvas/Pause Panel" true
@6.5s click "Gameplay Canvas/Pause Panel/Panel/Home"
@7.5s expect scene "Main Menu"
@7.5s $menu_career
@8s $levels_level3
@11s expect scene "Level 3"
# Nothing drives: the countdown runs out, then the interstitial of a lost level.
@75s expect active "Gameplay Canvas/Level Failed" true
@80s click "Gameplay Canvas/Level Failed/Panel/Restart"
@86s expect scene "Level 3"
@86s expect text $timer 59
# The first rewarded skip: the throttle is held while the ad covers the screen, and neither the
# countdown nor the car moves until the ad closes (at 92.1 s).
@87s key down up
@87s $skip
@87.1s $watch
@88s print timescale
@88s expect timescale 1
@88s expect text $timer 58
@91.5s expect text $timer 58
@91.5s expect speed tag:Car below 0.5
@94s expect speed tag:Car above 2
@94s key up up
# Driving may have passed a ring; skip the rest (a skip button gone with the won level is no error).
@99s try $skip
@99.1s try $watch
@111s try $skip
@111.1s try $watch
@123s try $skip
@123.1s try $watch
@135s try $skip
@135.1s try $watch
@147s expect active "Gameplay Canvas/Level Complete" true
@147s expect pref Coins int 2000
@147s expect pref LevelComplete int 4
EOF

run() { # data folder, output file
  "$exe" run --headless --data-dir "$1" --frames 7500 --frame-dt 0.02 --script "$work/session.txt" >"$2" 2>&1
}
mkdir -p "$work/a" "$work/b"
run "$work/a" "$work/a.out" || { fail "the session script: status $?"; tail -n 20 "$work/a.out" | sed 's/^/    /'; }
run "$work/b" "$work/b.out" || fail "the second run of the session script"
log="$work/a/sdk-events.jsonl"
cmp -s "$log" "$work/b/sdk-events.jsonl" || { fail "the two runs wrote different event logs";
  diff "$log" "$work/b/sdk-events.jsonl" | head -n 10 | sed 's/^/    /'; }
cmp -s "$work/a.out" "$work/b.out" || { fail "the two runs printed different output";
  diff "$work/a.out" "$work/b.out" | head -n 10 | sed 's/^/    /'; }

# Against changed stand-in settings: an analytics client whose dependencies stay missing drops
# every analytics event and says why; the other clients go on.
printf '{"analytics": {"dependencyStatus": 3}}' >"$work/missing.json"
mkdir -p "$work/c"
"$exe" run --headless --data-dir "$work/c" --frames 700 --frame-dt 0.02 --sdk-config "$work/missing.json" \
  --script "$work/session.txt" >"$work/c.out" 2>&1
grep -q "Could not resolve all analytics dependencies: UnavailableMissing" "$work/c.out" ||
  fail "--sdk-config: the unresolved dependency is not named"
! grep -q '"client":"analytics","event":"log_event"' "$work/c/sdk-events.jsonl" &&
  grep -q '"name":"ModeStarted"' "$work/c/sdk-events.jsonl" || fail "--sdk-config: analytics should drop, social go on"

# Each event the path sends, as its line in the log holds it (members in name order): the count
# of such lines, the line, what sends it.
expect_event() {
  local want="$1" pattern="$2" what="$3" got
  got="$(grep -cE -- "$pattern" "$log")"
  if [ "$got" -ne "$want" ]; then fail "$what: $got lines, wanted $want: $pattern"; else echo "ok   $what"; fi
}
analytics='"client":"analytics","event":"log_event"'
social='"client":"social","event":"log_app_event"'
progression='"client":"gameanalytics","event":"progression","progression":\["[0-9][^"]*"'
career3='"ModeName":"CareerMode","Status":"%s","level":3'
expect_event 1 "$analytics,\"name\":\"LevelStarted\",\"parameters\":\{\"FreeMode\":\"Start\"\}" "free ride: LevelStarted"
expect_event 1 "$social,\"name\":\"ModeStarted\",\"parameters\":\{\"Value\":\"FreeMode\"\}" "free ride: ModeStarted"
expect_event 1 "$progression,\"FreeMode\"\],\"seq\":[0-9]+,\"status\":\"Start\"" "free ride: progression start"
expect_event 2 "$analytics,\"name\":\"LevelStarted\",\"parameters\":\{\"CareerMode\":\"3\"\}" "level 3 (twice): LevelStarted"
expect_event 2 "$social,\"name\":\"LevelEvents\",\"parameters\":\{$(printf "$career3" LevelStarted)\}" "level 3 (twice): LevelEvents"
expect_event 2 "$progression,\"CareerMode\",\"3\"\],\"seq\":[0-9]+,\"status\":\"Start\"" "level 3 (twice): progression start"
expect_event 1 "$analytics,\"name\":\"LevelFailed\",\"parameters\":\{\"CareerMode\":\"3\"\}" "level 3 lost: LevelFailed"
expect_event 1 "$social,\"name\":\"LevelEvents\",\"parameters\":\{$(printf "$career3" LevelFailed)\}" "level 3 lost: LevelEvents"
expect_event 1 "$progression,\"CareerMode\",\"3\"\],\"seq\":[0-9]+,\"status\":\"Fail\"" "level 3 lost: progression fail"
expect_event 1 "$analytics,\"name\":\"LevelComplete\",\"parameters\":\{\"CareerMode\":\"3\"\}" "level 3 won: LevelComplete"
expect_event 1 "$social,\"name\":\"LevelEvents\",\"parameters\":\{$(printf "$career3" LevelComplete)\}" "level 3 won: LevelEvents"
expect_event 1 "$progression,\"CareerMode\",\"3\"\],\"seq\":[0-9]+,\"status\":\"Complete\"" "level 3 won: progression complete"
[ "$(grep "$social" "$log" | grep -vc '"valueToSum":null}')" -eq 0 ] || fail "a social app event with a value to sum"
# The app is activated at the start and again on each return from a full-screen ad.
ads="$(grep -cE '"event":"(interstitial|rewarded)\.show"' "$log")"
rewarded="$(grep -c '"event":"rewarded.show"' "$log")"
[ "$rewarded" -ge 4 ] || fail "at least four rings skipped for rewarded videos, got $rewarded"
expect_event $((1 + ads)) '"client":"social","event":"activate_app"' "app activation at the start and each resume"
expect_event 1 '"client":"attribution","event":"start"' "the attribution client starts"
expect_event "$rewarded" '"event":"rewarded.earned_reward"' "every rewarded video watched to the end"

# A rewarded ad's reward is logged before its close, the order in which the game hears them.
order="$(grep -oE '"event":"rewarded\.(show|earned_reward|closed)"' "$log" | sed 's/.*\.//; s/"//' | tr '\n' ' ')"
[ "$order" = "$(for _ in $(seq "$rewarded"); do printf 'show earned_reward closed '; done)" ] || fail "rewarded ad order: $order"

grep -q 'timescale = 1 (application paused: full-screen ad)' "$work/a.out" ||
  fail "the time scale during an ad should read 1 with the application paused"
[ "$failed" -eq 0 ] && echo "all passed"
[ "$failed" -eq 0 ]
