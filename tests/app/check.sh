# check NAME STATUS PATTERN COMMAND...: runs a command of a test script and counts it passed or failed;
# the command's combined output stays in $output for further checks.
passed=0; failed=0

check() { # name, expected status, grep pattern for combined output ("" = none), command...
  local name="$1" want="$2" pattern="$3"; shift 3
  local out status
  out="$("$@" 2>&1)"; status=$?
  output="$out"
  if [ "$status" -ne "$want" ] || { [ -n "$pattern" ] && ! grep -qE -- "$pattern" <<<"$out"; }; then
    echo "FAIL $name: status $status (wanted $want)${pattern:+, output should match: $pattern}"
    echo "$out" | grep -v "^ok: " | tail -n 15 | sed 's/^/    /'
    failed=$((failed + 1))
  else
    echo "ok   $name"
    passed=$((passed + 1))
  fi
}
