#!/usr/bin/env bash
# Renders the native cross-promotion panel in the main menu and in the level-complete popup, with
# the shipped promo folder's creatives: native-panel-menu.png and native-panel-level-complete.png.
# Usage: docs/screenshots/make-promo-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
source "$(dirname "$0")/shots-setup.sh"
data="$work/data"; script="$work/script.txt"
# A first launch accepts the consent and downloads the promo files; the shots are later launches.
accept_consent "$data"
"$exe" screenshot --data-dir "$data" --frames 200 --out "$here/native-panel-menu.png"
printf '%s\n' '@150 click "Canvas/Main Buttons/Play"' '@151 click "Canvas/Garage/Select"' \
  '@152 click "Canvas/Mode Panel/Career"' '@154 click "Canvas/Grid/1"' '@155 autopilot on' >"$script"
"$exe" screenshot --data-dir "$data" --frames 1500 --script "$script" --out "$here/native-panel-level-complete.png"
