#!/usr/bin/env bash
# Runs one stage of `make test` with its whole output kept in
# build/logs/STAGE.log, and prints one short summary line for it (and, when
# it fails, the lines that say what failed).
#   tools/stage.sh STAGE COMMAND...
set -uo pipefail
stage=$1
shift
mkdir -p build/logs
log=build/logs/$stage.log
start=$(date +%s)
"$@" >"$log" 2>&1
status=$?
seconds=$(($(date +%s) - start))
# ctest ends with "N% tests passed, F tests failed out of T"; node's test
# runner with "# pass N" and "# fail F".
summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -1)
if [ -z "$summary" ] && grep -qE '^# pass ' "$log"; then
  summary="$(grep -E '^# pass ' "$log" | tail -1 | cut -c3-), $(grep -E '^# fail ' "$log" | tail -1 | cut -c3-)"
fi
# The counts join build/logs/totals, from which `make test` prints one
# closing line for every stage together.
passed=0
failed=0
if [[ "$summary" =~ ^[0-9]+%\ tests\ passed,\ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
  failed=${BASH_REMATCH[1]}
  passed=$((BASH_REMATCH[2] - failed))
elif [[ "$summary" =~ ^pass\ ([0-9]+),\ fail\ ([0-9]+) ]]; then
  passed=${BASH_REMATCH[1]}
  failed=${BASH_REMATCH[2]}
fi
[ "$status" = 0 ] || [ "$failed" -gt 0 ] || failed=1
echo "$passed $failed" >>build/logs/totals
if [ "$status" = 0 ]; then
  echo "$stage: ok in ${seconds}s${summary:+ — $summary} (log: $log)"
else
  echo "$stage: FAILED in ${seconds}s${summary:+ — $summary} (log: $log)"
  grep -E '^\s*[0-9]+ - .*\(Failed|Timeout|SEGFAULT|Subprocess|Exception\)|^not ok|^\s+not ok|error:|Error:|\*\*\*' "$log" | head -20 | sed 's/^/  /'
  echo "  --- last lines:"
  tail -5 "$log" | sed 's/^/  /'
fi
exit "$status"
