#!/usr/bin/env bash
# glTF models end to end: the cars, wheels and theme props load in the real executable (a level of
# every theme, the free-ride park and the garage, with no load error), the wheel models spin as the car drives, and a
# damaged model in a copy of the assets is a load error naming the file and the reason.
set -u
exe="$1"; assets="$2"
data="$(mktemp -d)"; out="$(mktemp -d)"; trap 'rm -rf "$data" "$out"' EXIT
source "$(dirname "$0")/check.sh"

run=("$exe" run --headless --data-dir "$data")
printf '%s\n' '@1 autopilot on' \
  '@2 expect field "Car Sprinter/Body Model" MeshRenderer.model {"resource":"car-sprinter.glb"}' \
  '@2 expect field "Car Sprinter/Wheel FL/Tyre/Wheel Model" MeshRenderer.model {"resource":"wheel-sprinter.glb"}' \
  '@2 expect field "Theme/Props/tree-broadleaf 1" MeshRenderer.model {"resource":"tree-broadleaf.glb"}' \
  '@3s expect speed tag:Car above 5' '@3s print rotation "Car Sprinter/Wheel FL/Tyre"' >"$out/drive.txt"
check "the player's car and the meadow's props are glTF models; the car drives on them" 0 \
  "rotation Car Sprinter/Wheel FL/Tyre = \([0-9.]+" "${run[@]}" --frames 200 --scene "Level 1" --script "$out/drive.txt"
if grep -qE "^rotation .* = \(-?0, " <<<"$output"; then
  echo "FAIL the front wheel model did not turn"; failed=$((failed + 1))
fi
for level in 2 3 4 15; do
  check "level $level and its theme's props load with no error" 0 "run: ended after" \
    "${run[@]}" --frames 5 --scene "Level $level"
  if grep -q "^error:" <<<"$output"; then echo "FAIL level $level logged an error"; failed=$((failed + 1)); fi
done
printf '%s\n' '@2 expect field "Park Dressing/Stunt Tower" MeshRenderer.model {"resource":"landmark-stunt-tower.glb"}' \
  '@2 expect field "Stunt Park/Drift Pad" MeshRenderer.texture {"resource":"skid-pad"}' >"$out/park.txt"
check "the free-ride park stands its stunt tower and paints its drift pad" 0 "run: ended after" \
  "${run[@]}" --frames 5 --scene "Free Ride" --script "$out/park.txt"
if grep -q "^error:" <<<"$output"; then echo "FAIL the free-ride park logged an error"; failed=$((failed + 1)); fi
check "the garage's eight cars load with no error" 0 "run: ended after" "${run[@]}" --frames 5 --scene "Main Menu"
if grep -q "^error:" <<<"$output"; then echo "FAIL the main menu logged an error"; failed=$((failed + 1)); fi

cp -r "$assets" "$out/assets"
head -c 100 "$assets/models/car-sprinter.glb" >"$out/assets/models/car-sprinter.glb"
check "a damaged model is a load error naming the file and the reason" 2 \
  "error: .*/models/car-sprinter.glb: Invalid glTF binary" "${run[@]}" --frames 5 --assets "$out/assets" --scene "Level 1"
printf '{"asset": {"version": "2.0"}, "buffers": [{"uri": "../../../../etc/passwd", "byteLength": 4}]}' \
  >"$out/assets/models/car-sprinter.gltf"
sed -i 's/car-sprinter.glb/car-sprinter.gltf/' "$out/assets/resources/Player Car Sprinter.json"
check "a model naming a file outside its folder is refused" 2 \
  "car-sprinter.gltf: buffer 0: uri \"../../../../etc/passwd\" points outside the model's folder" \
  "${run[@]}" --frames 5 --assets "$out/assets" --scene "Level 1"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
