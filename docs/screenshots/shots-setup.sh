# Sourced by the make-*.sh scripts here: $here (this folder), $exe (the script's first argument or the
# release build's executable), $work (a scratch folder, removed on exit), and an off-screen window
# with no sound.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
exe="${1:-$here/../../build/release/app/stunt-rings}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# accept_consent DATA: a first launch on the data folder DATA accepts the consent, so that the shots
# are later launches.
accept_consent() {
  printf '@10 click "Canvas/Consent Popup/Accept"\n' >"$work/consent.txt"
  "$exe" run --headless --data-dir "$1" --frames 50 --script "$work/consent.txt" >/dev/null
}
