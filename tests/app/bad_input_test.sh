#!/usr/bin/env bash
# Bad input from the command line, script files, scene and settings files: a clear error and exit
# status 2, never a crash or a hang.
set -u
exe="$1"; fixtures="$2"; assets="$3"
data="$(mktemp -d)"; trap 'rm -rf "$data"' EXIT
source "$(dirname "$0")/check.sh"
check_timeout=60

run=("$exe" run --headless --data-dir "$data" --frames 30)
bad=("${run[@]}" --assets "$fixtures/badinput")

check "--frames 0 says the range plainly" 2 "^error: --frames: 0 is not allowed \(a whole number from 1 to 2147483647\)$" \
  "${run[@]}" --frames 0
check "a number too big for --frames" 2 "^error: --frames: 99999999999 is not allowed" "${run[@]}" --frames 99999999999
check "--frame-dt must be above 0" 2 "^error: --frame-dt: -1 is not allowed" "${run[@]}" --frame-dt -1
check "a missing subcommand" 2 "^error: A subcommand is required" "$exe" levels
check "an unknown command" 2 "^error: The following argument was not expected: fly" "$exe" fly
check "a missing required option" 2 "^error: --level is required" "$exe" autoplay

mkfifo "$data/pipe"
check "a script that is a pipe is refused, not waited on" 2 "pipe: the script is not a regular file" \
  "${run[@]}" --script "$data/pipe"
check "a script that is a device is refused, not read" 2 "/dev/zero: the script is not a regular file" \
  "${run[@]}" --script /dev/zero
head -c 5000000 /dev/zero | tr '\0' '#' > "$data/huge.txt"
check "a script of several megabytes is refused" 2 "huge.txt: the script is larger than 4 MB" \
  "${run[@]}" --script "$data/huge.txt"
{ printf '@5 expect field Canvas Splash.wait '; head -c 300000 /dev/zero | tr '\0' '['; echo; } > "$data/deep.txt"
check "a script argument nested too deep names its line" 2 "deep.txt:1: .*nested deeper than 128 levels" \
  "${run[@]}" --script "$data/deep.txt"

check "a number out of range in a scene names file, object and field" 2 \
  "range.json: object \"Panel\": field \"transform.position\[1\]\": number out of range: 1e999" "${bad[@]}" --scene Range
check "a prefab that places itself names the chain" 2 "places itself: \"Loop\" -> \"Loop\"" "${bad[@]}" --scene Cycle
check "a prefab name too long for the file system is a load error" 2 \
  "long.json: object \"\[0\]\": field \"prefab\": prefab \"xxxxxxxx" "${bad[@]}" --scene Long
# Settings files: the shipped assets with a broken stand-in configuration and build settings.
cp -r "$assets" "$data/assets"
echo '{"ads": {"fillRate": 1e999}}' > "$data/assets/settings/sdk-standins.json"
{ printf '{"privacyPolicy": '; head -c 300000 /dev/zero | tr '\0' '['; } > "$data/assets/settings/build.json"
check "bad settings files are reported and the game starts on the defaults" 0 \
  "sdk-standins.json: not valid JSON \(ads.fillRate: number out of range: 1e999\)" \
  "$exe" run --headless --data-dir "$data" --frames 400 --assets "$data/assets" --script "$(dirname "$0")/scripts/first-launch.txt"
check "a settings value nested too deep is reported" 0 "build.json: privacyPolicy(\[0\])+: nested deeper than 128 levels" \
  "$exe" run --headless --frames 400 --assets "$data/assets" --script "$(dirname "$0")/scripts/first-launch.txt" --data-dir "$data/second"

# --sdk-config: a misspelt member stops the run as a bad value does; a broken file says one thing.
echo '{"ads": {"fillrate": 0}}' > "$data/misspelt.json"
check "--sdk-config names an unknown member with its file and stops" 2 \
  "^error: --sdk-config .*misspelt.json: ads.fillrate: unknown member \(known: initDelay, loadLatency, fillRate" \
  "${run[@]}" --sdk-config "$data/misspelt.json"
printf '{"ads": {"fillRate": 0' > "$data/truncated.json"
check "--sdk-config with a truncated file stops, saying only that" 2 "truncated.json: not valid JSON" \
  "${run[@]}" --sdk-config "$data/truncated.json"
out_last="$("${run[@]}" --sdk-config "$data/truncated.json" 2>&1)"
if grep -q "built-in defaults" <<<"$out_last"; then
  echo "FAIL a truncated --sdk-config file says it uses the defaults and then stops"; failed=$((failed + 1))
fi
# Authoring a scene that is not a level: the file named once, in an author's words.
out_last="$("$exe" levels author --scene "Main Menu" --op set-checkpoints 2>&1)"; status=$?
if [ "$status" -eq 2 ] && [ "$(grep -o "main-menu.json" <<<"$out_last" | wc -l)" -eq 1 ] &&
  grep -q "main-menu.json: not a level that can be authored" <<<"$out_last" && ! grep -q "CreateLevel_" <<<"$out_last"; then
  echo "ok   authoring a scene that is not a level names the file once and says why"; passed=$((passed + 1))
else
  echo "FAIL authoring a scene that is not a level (status $status): $out_last"; failed=$((failed + 1))
fi

check "the privacy button opens the build's privacy page" 0 "ok: @6 expect log" \
  "$exe" run --headless --frames 30 --script "$(dirname "$0")/scripts/privacy-link.txt" --data-dir "$data/links"
echo '{"privacyPolicy": "https://good@evil/"}' > "$data/assets/settings/build.json"
check "a bad privacy link in the build settings is refused, and the game goes on" 0 "ok: @6 expect scene Splash" \
  "$exe" run --headless --frames 30 --assets "$data/assets" --script "$(dirname "$0")/scripts/refused-link.txt" --data-dir "$data/links2"

check "a rating link from the network that is no store page is refused" 0 \
  "Refused to open link \(a link from the network opens only a store page .*\): http://169.254.169.254/latest/meta-data/$" \
  "$exe" run --headless --frames 30 --scene "Main Menu" --script "$(dirname "$0")/scripts/network-rate-link.txt" --data-dir "$data/rate-link"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
