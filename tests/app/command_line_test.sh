#!/usr/bin/env bash
# Runs the game headless the way a player's launches go, and checks the bad-input paths.
set -u
exe="$1"; scripts="$2"; fixtures="$3"
data="$(mktemp -d)"; trap 'rm -rf "$data"' EXIT
source "$(dirname "$0")/check.sh"

run=("$exe" run --headless --data-dir "$data" --frames 400)
check "first launch waits for consent, then reaches the menu" 0 "" "${run[@]}" --script "$scripts/first-launch.txt"
check "a later launch goes on at once (the consent was saved)" 0 "" "${run[@]}" --script "$scripts/later-launch.txt"
check "the menu leads through the level list into a level" 0 "" "${run[@]}" --script "$scripts/menu-to-level.txt"
check "stunt mode opens the free-ride park" 0 "" "${run[@]}" --script "$scripts/stunt-mode.txt"
check "a failed expectation names its line" 1 "expect-fail.txt:3: expected pref Coins" "${run[@]}" --script "$scripts/expect-fail.txt"
check "a bad script line names its line" 2 "bad-script.txt:4: unknown command" "${run[@]}" --script "$scripts/bad-script.txt"
check "an unknown option says what is accepted" 2 "--frames" "$exe" run --headless --framez 3
check "an unknown scene lists the known ones" 2 "known scenes:.*\"Main Menu\"" "${run[@]}" --scene "Nowhere"
check "a bad scene file names file, object and field" 2 "broken.json: object \"Panel/Title\": field \"Splash.wait\"" \
  "${run[@]}" --assets "$fixtures/badscene" --scene 0
check "a bad platform names the accepted values" 2 "android, ios, other" "${run[@]}" --platform windows
check "help lists the commands" 0 "run" "$exe" --help

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
