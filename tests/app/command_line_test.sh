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
check "--version prints the version" 0 "^stunt-rings [0-9]+\.[0-9]+\.[0-9]+$" "$exe" --version

# `play` without a display: the start-up demo to the end of level 1, or the autopilot in the level
# --scene names; any other scene is refused plainly.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY)
check "play without a display runs the demo through level 1 to level 2 open" 0 \
  "Canvas/Grid/2 Button.interactable = true" "${nodisplay[@]}" "$exe" play
check "... where every wait held" 0 'ok: @\+0 wait 300s autopilot finished \(after' "${nodisplay[@]}" "$exe" play
check "play --scene with a level and no display: the autopilot drives that level" 0 \
  'autopilot: won "Level 3"' "${nodisplay[@]}" "$exe" play --scene "Level 3"
check "play --scene with another scene and no display is refused" 2 \
  'play --scene "Main Menu": without a display, play shows the start-up demo' "${nodisplay[@]}" "$exe" play --scene 1

# Waiting for a screen, and lines in time order.
printf '%s\n' '@10 click "Canvas/Consent Popup/Accept"' '@11 wait 10s scene "Main Menu"' '@+1 expect scene "Main Menu"' \
  '@+0 wait 0.5s active "Canvas/Nowhere" true' >"$data/wait.txt"
fresh=("$exe" run --headless --frames 400 --script "$data/wait.txt")
check "a wait that never holds fails at its time-out naming its line" 1 \
  'wait.txt:4: gave up waiting after 0.5 s: no active object "Canvas/Nowhere"' "${fresh[@]}" --data-dir "$data/wait1"
check "... after the one before it held" 1 'ok: @11 wait 10s scene "Main Menu" \(after [0-9.]+ s\)' \
  "${fresh[@]}" --data-dir "$data/wait2"
printf '@0 wait 600s scene "Main Menu"\n' >"$data/long-wait.txt"
check "a run that ends while a wait holds the script fails" 1 "long-wait.txt:1: the run ended while waiting" \
  "$exe" run --headless --data-dir "$data" --frames 20 --script "$data/long-wait.txt"
printf '@20 print scene\n@10 print scene\n' >"$data/late.txt"
check "a line timed before the one above it is refused before the run" 2 \
  "late.txt:2: out of order: this line is timed before line 1 \(@20\)" "${run[@]}" --script "$data/late.txt"
printf '@30 print scene\n@0.1s print scene\n' >"$data/late-clock.txt"
check "... and so is one that comes due first on the other clock" 2 \
  "late-clock.txt:2: out of order: this line came due before the line above it \(line 1\)" \
  "${run[@]}" --script "$data/late-clock.txt"

# A body's running velocity, read and set: the car drives off, then is stopped dead.
printf '%s\n' '@0 key down up' '@0 key down left' '@2s print field tag:Car Rigidbody.velocity' \
  '@2s print field tag:Car Rigidbody.angularVelocity' '@2s set tag:Car Rigidbody.velocity [0,0,0]' \
  '@2s print speed tag:Car' >"$data/velocity.txt"
check "print field Rigidbody.velocity gives the moving car's velocity" 0 \
  'tag:Car Rigidbody.velocity = \[-?([1-9]|[0-9.e-]+,-?[0-9.e-]+,-?[1-9])' \
  "$exe" run --headless --data-dir "$data/drive" --scene 3 --frames 130 --script "$data/velocity.txt"
check "set Rigidbody.velocity stops the body" 0 "speed tag:Car = 0 m/s" \
  "$exe" run --headless --data-dir "$data/drive" --scene 3 --frames 130 --script "$data/velocity.txt"
check "... and its turning rate" 0 'Rigidbody.angularVelocity = \[[^,]+,-?(0\.[1-9]|[1-9])' \
  "$exe" run --headless --data-dir "$data/drive" --scene 3 --frames 130 --script "$data/velocity.txt"

# The run's log: the start quality comes once a run starts, not before an error of its options.
check "an option error comes alone, without the start-up quality" 2 "" "${run[@]}" --scene "Nowhere"
if grep -q "quality:" <<<"$output"; then echo "FAIL the quality line came before the error"; failed=$((failed + 1)); fi
check "a display library's own notes are marked as its own" 0 "" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR= "$exe" play --scene "Level 1"
if grep -E "^(error|warning): .*XDG_RUNTIME_DIR" <<<"$output"; then
  echo "FAIL the display library's note reads as the game's error"; failed=$((failed + 1))
fi

# The drawing commands without a display (Mesa renders off screen) and their scratch data folder.
gl=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0"
  "XDG_DATA_HOME=$data/xdg")
printf '@1 set pref Coins int 777\n' >"$data/coins.txt"
check "screenshot plays in a scratch data folder" 0 "screenshot: wrote" \
  "${gl[@]}" "$exe" screenshot --scene 1 --frames 3 --width 64 --height 64 --script "$data/coins.txt" --out "$data/menu.png"
printf '@1 print pref Coins int\n' >"$data/print-coins.txt"
check "... so the player's coins are untouched" 0 "pref Coins = 0" \
  "$exe" run --headless --data-dir "$data/xdg/stunt-rings" --frames 2 --script "$data/print-coins.txt"
check "screenshot --out with a name that is not .png is refused" 2 "--out .*x.jpg: the picture is written as PNG" \
  "$exe" screenshot --scene 1 --frames 3 --out "$data/x.jpg"
check "screenshot --draw-last below 0 is refused" 2 "--draw-last: -5 is not allowed" \
  "$exe" screenshot --scene 1 --frames 3 --draw-last -5 --out "$data/x.png"
check "autoplay does not take --scene (--level names the level)" 2 "--scene" "$exe" autoplay --level 1 --scene 3
check "autoplay --gl without a picture to draw is refused" 2 "autoplay --gl: nothing is drawn without --window or --shots" \
  "$exe" autoplay --level 1 --gl es
rm -rf "$data/shots"
"${gl[@]}" LP_NUM_THREADS=2 "$exe" autoplay --level 1 --quiet --shots "$data/shots" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 120); do [ -s "$data/shots/shot-001.png" ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
if [ -s "$data/shots/shot-001.png" ] && file "$data/shots/shot-000.png" | grep -q "PNG image"; then
  echo "ok   autoplay --shots without a display saves its pictures off screen"; passed=$((passed + 1))
else
  echo "FAIL autoplay --shots without a display saved no pictures"; failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
