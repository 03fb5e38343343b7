#!/usr/bin/env bash
# Renders ghosts and replays at 16:9 (1280x720): a run of Level 2 racing the ghost of a won run
# (ghost-level-02.png, the ghost a car's length ahead) and the replay screen after the win, in the
# orbit view and slow motion (replay-screen.png).
# Usage: docs/screenshots/make-replay-shots.sh [build/release/app/stunt-rings]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${1:-$here/../../build/release/app/stunt-rings}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf '@0 set pref ConsentPopUp int 1\n@0 set pref FirstRunHintShown int 1\n@1 set pref Mode text Career\n@2 autopilot on\n@2 wait 120s autopilot won\n@+150 quit\n' >"$work/win.txt"
"$exe" run --headless --data-dir "$work" --frames 12000 --frame-dt 0.02 --scene "Level 2" --script "$work/win.txt" >/dev/null
[ -f "$work/runs/level-02-best.run" ] || { echo "no ghost was kept" >&2; exit 1; }
shot() { # name, frames, script lines...
  local name="$1" frames="$2"; shift 2
  printf '%s\n' "@0 set pref Mode text Career" "$@" >"$work/$name.txt"
  "$exe" screenshot --data-dir "$work" --scene "Level 2" --frames "$frames" --frame-dt 0.02 \
    --width 1280 --height 720 --script "$work/$name.txt" --out "$here/$name.png" --draw-last 5
}
shot ghost-level-02 330 "@25 autopilot on"
shot replay-screen 2800 "@2 autopilot on" "@2 wait 120s active \"Gameplay Canvas/Level Complete\" true" \
  "@+2 click \"Gameplay Canvas/Level Complete/Panel/Replay\"" "@+2 click \"Gameplay Canvas/Replay Screen/Step Forward\"" \
  "@+0 click \"Gameplay Canvas/Replay Screen/Step Forward\"" "@+0 key down c" "@+1 key up c" "@+0 key down c" \
  "@+1 key up c" "@+0 key down s" "@+1 key up s"
