# check NAME STATUS PATTERNS COMMAND...: runs a command of a test script and counts it passed or failed;
# the command's combined output stays in $output for further checks. PATTERNS holds grep -E patterns
# the output must all match, one a line ("" = none). With check_timeout set, a command that runs
# longer than that many seconds is stopped (status 124).
passed=0; failed=0

check() {
  local name="$1" want="$2" patterns="$3"; shift 3
  local out status bad="" p
  out="$(${check_timeout:+timeout "$check_timeout"} "$@" 2>&1)"; status=$?
  output="$out"
  [ "$status" -eq "$want" ] || bad="status $status (wanted $want)"
  while IFS= read -r p; do
    [ -z "$p" ] || grep -qE -- "$p" <<<"$out" || bad="${bad:+$bad, }output should match: $p"
  done <<<"$patterns"
  if [ -n "$bad" ]; then
    echo "FAIL $name: $bad"
    echo "$out" | grep -v "^ok: " | tail -n 15 | cut -c1-300 | sed 's/^/    /'
    failed=$((failed + 1))
  else
    echo "ok   $name"
    passed=$((passed + 1))
  fi
}

# play_fresh SCRIPT FRAMES OPTIONS...: $exe plays $scripts/SCRIPT headless for FRAMES frames on a data
# folder of its own, as a new player's first launch; the folder is removed after.
play_fresh() {
  local script="$1" frames="$2" data status; shift 2
  data="$(mktemp -d)"
  "$exe" run --headless --data-dir "$data" --frames "$frames" --script "$scripts/$script" "$@"; status=$?
  rm -rf "$data"
  return "$status"
}
