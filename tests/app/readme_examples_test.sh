#!/usr/bin/env bash
# Runs every script example of the README as it stands, so that the examples cannot drift from the
# game. An example is a fenced block of script lines (each starts with "@" or "#"); a line
# "# stunt-rings run OPTIONS" in it gives the options of its run (its --script is the block itself).
set -u
exe="$1"; readme="$2"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
passed=0; failed=0

# Splits the README's fenced blocks into work/example-N.txt, keeping only blocks of script lines.
awk -v dir="$work" '
  /^```/ { if (inside) { if (script && lines > 0) { n++; f = dir "/example-" n ".txt"; printf "%s", body > f; close(f) }
             inside = 0 } else { inside = 1; script = 1; lines = 0; body = "" } next }
  inside { body = body $0 "\n"; if ($0 !~ /^[@#]/ && $0 !~ /^[ \t]*$/) script = 0; if ($0 ~ /^@/) lines++ }
' "$readme"

shopt -s nullglob
examples=("$work"/example-*.txt)
[ "${#examples[@]}" -ge 1 ] || { echo "FAIL found ${#examples[@]} script examples in $readme"; exit 1; }
for example in "${examples[@]}"; do
  options=(--frames 600)
  if command_line="$(grep -m1 '^# stunt-rings run' "$example")"; then
    read -ra words <<<"${command_line#\# stunt-rings run}"
    options=()
    for ((i = 0; i < ${#words[@]}; i++)); do
      if [ "${words[i]}" = "--script" ]; then i=$((i + 1)); else options+=("${words[i]}"); fi
    done
  fi
  data="$(mktemp -d -p "$work")"
  out="$("$exe" run --headless "${options[@]}" --data-dir "$data" --script "$example" 2>&1)"; status=$?
  if [ "$status" -ne 0 ] || grep -q "^warning: the run ended before" <<<"$out"; then
    echo "FAIL README example (status $status):"; sed 's/^/    /' "$example"
    tail -n 8 <<<"$out" | sed 's/^/    | /'
    failed=$((failed + 1))
  else
    echo "ok   README example: $(grep -m1 '^@' "$example")"
    passed=$((passed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
