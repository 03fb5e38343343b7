#!/usr/bin/env bash
# Frames a second in a 1280 x 720 window on Mesa's software rasteriser (llvmpipe, 3 threads, on
# Xvfb), ours beside a peer, one after the other in one run:
#   ours: `stunt-rings autoplay --level 16 --window` at Low (a fresh data folder: quality 0; nothing
#         lowers it during an autoplay run), the frames over the whole drive as it logs them;
#   peer: SuperTuxKart's low-quality settings on its Lighthouse track, one kart, its profile mode
#         driving for 20 s, the frames over that time as it prints them ("Average FPS").
# Fairness: both draw every frame at the same size, with the same driver and threads, back to back
# on the same machine; both include their HUD, neither is capped (no vsync on Xvfb). The peer is
# skipped with a line when it is not installed. Goal: ours at least the peer's.
#   bench/render/window-frames-vs-peer.sh [build/release/app/stunt-rings]
set -euo pipefail
game="${1:-build/release/app/stunt-rings}"
peer="$(command -v supertuxkart || true)"
[[ -z "$peer" && -x /usr/games/supertuxkart ]] && peer=/usr/games/supertuxkart
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=3 SDL_AUDIODRIVER=dummy
screen=(xvfb-run -a -s "-screen 0 1280x720x24")
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

ours_log="$("${screen[@]}" "$game" autoplay --level 16 --window --data-dir "$data" 2>&1 || true)"
ours_line="$(grep -o 'autoplay: [0-9]* frames in .*' <<<"$ours_log" | tail -1)"
ours_fps="$(sed -n 's/.*s, \([0-9.]*\) frames a second.*/\1/p' <<<"$ours_line")"
echo "ours: ${ours_line:-no frame count logged}"

if [[ -z "$peer" ]]; then
    echo "peer: skipped (supertuxkart is not installed: apt-get install -y supertuxkart)"
    exit 0
fi
peer_log="$("${screen[@]}" "$peer" -w --screensize=1280x720 -R --profile-time=20 --track=lighthouse \
    --numkarts=1 --disable-dynamic-lights --shadows=0 --disable-glow --disable-bloom --disable-light-shaft \
    --disable-mlaa --disable-ssao --disable-motion-blur --disable-dof --anisotropic=0 2>&1 || true)"
peer_fps="$(sed -n 's/.*Average FPS: \([0-9.]*\).*/\1/p' <<<"$peer_log" | tail -1)"
echo "peer: ${peer_fps:-?} frames a second (SuperTuxKart, Lighthouse, low quality)"
if [[ -n "$ours_fps" && -n "$peer_fps" ]]; then
    awk -v o="$ours_fps" -v p="$peer_fps" 'BEGIN { printf "ours / peer: %.2f (goal: at least 1)\n", o / p }'
fi
