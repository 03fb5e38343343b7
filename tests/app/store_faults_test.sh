#!/usr/bin/env bash
# The game on a data folder whose disk fills up or turns read-only, and on a store of other types.
# Needs a small tmpfs of its own; where mounting is not allowed the disk cases are skipped (77).
set -u
exe="$1"; scripts="$2"; fixtures="$3"
work="$(mktemp -d)"; disk="$work/disk"; mkdir "$disk"
cleanup() { umount "$disk" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
source "$(dirname "$0")/check.sh"

mistyped="$work/mistyped"; mkdir "$mistyped"; cp "$fixtures/store/mistyped.db" "$mistyped/progress.db"
check "a store of other types reads numbers by value and says so" 0 "" \
  "$exe" run --headless --data-dir "$mistyped" --frames 10 --script "$scripts/mistyped-store.txt"

# Two copies of the game on one data folder: the second headless run is refused with 2 and saves
# nothing over the first one's progress.
shared="$work/shared"; mkdir "$shared"
"$exe" run --headless --data-dir "$shared" --frames 5 --script "$scripts/first-launch.txt" >/dev/null 2>&1
"$exe" run --headless --data-dir "$shared" --frames 200000 >"$work/first.txt" 2>&1 &
first=$!
for _ in $(seq 1 200); do grep -q "run: scene" "$work/first.txt" && break; sleep 0.05; done
check "a second copy on the same data folder is refused with one line and 2" 2 \
  "data folder $shared is in use by another running copy of the game" \
  "$exe" run --headless --data-dir "$shared" --frames 5
kill "$first" 2>/dev/null; wait "$first" 2>/dev/null
check "once the first copy has ended the data folder is free again" 0 "" \
  "$exe" run --headless --data-dir "$shared" --frames 5
if ls "$shared" | grep -q "corrupt\|newer"; then
  echo "FAIL the second copy set the first copy's store aside"; failed=$((failed + 1))
fi

# A store from a newer version of the game (its header asks for a newer file format to write it):
# set aside as it is, and this launch saves to a fresh store.
newer="$work/newer"; mkdir "$newer"
"$exe" run --headless --data-dir "$newer" --frames 5 --script "$scripts/first-launch.txt" >/dev/null 2>&1
printf '\003' | dd of="$newer/progress.db" bs=1 seek=18 conv=notrunc 2>/dev/null
cp "$newer/progress.db" "$work/newer-copy.db"
check "a store of a newer version is set aside and the consent is saved afresh" 0 \
  "was written by a newer version of the game .*kept it as" \
  "$exe" run --headless --data-dir "$newer" --frames 400 --script "$scripts/first-launch.txt"
if ! cmp -s "$work/newer-copy.db" "$(ls "$newer"/progress.db.newer-* | grep -v -- '-wal$\|-shm$' | head -1)"; then
  echo "FAIL the newer store was not kept aside as it was"; failed=$((failed + 1))
fi

if ! mount -t tmpfs -o size=2m tmpfs "$disk" 2>"$work/mount.txt"; then
  echo "$passed passed, $failed failed; the disk cases are skipped: cannot mount a tmpfs ($(cat "$work/mount.txt"))"
  [ "$failed" -eq 0 ] && exit 77
  exit 1
fi
run=("$exe" run --headless --data-dir "$disk" --frames 400)

"$exe" run --headless --data-dir "$disk" --frames 5 >/dev/null 2>&1 # a store from an earlier launch
dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1 # the disk is full now
check "a full disk: the player is told, and the run ends with 3 naming the lost changes" 3 \
  "changes of this run could not be saved \(the disk is full\)" "${run[@]}" --script "$scripts/full-disk.txt"
rm -f "$disk/filler"
check "room again: the consent is saved" 0 "" "${run[@]}" --script "$scripts/first-launch.txt"
mount -o remount,ro "$disk"
# The saved progress shows; the cross-promotion starts from its unchanged settings file, and only
# the creative rotation it moves on cannot be kept.
check "a read-only folder shows the saved progress and loses only the creative rotation" 3 \
  "1 change of this run could not be saved \(the progress file is read-only\)" \
  "${run[@]}" --script "$scripts/later-launch.txt"
check "a read-only folder refuses a change with one line and ends with 3" 3 \
  "cannot be written \(the progress file is read-only\)" "${run[@]}" --script "$scripts/read-only-launch.txt"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
