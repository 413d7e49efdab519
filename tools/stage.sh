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
if [ "$status" = 0 ]; then
  echo "$stage: ok in ${seconds}s${summary:+ — $summary} (log: $log)"
else
  echo "$stage: FAILED in ${seconds}s${summary:+ — $summary} (log: $log)"
  grep -E '^\s*[0-9]+ - .*\(Failed|Timeout|SEGFAULT|Subprocess|Exception\)|^not ok|^\s+not ok|error:|Error:|\*\*\*' "$log" | head -20 | sed 's/^/  /'
  echo "  --- last lines:"
  tail -5 "$log" | sed 's/^/  /'
fi
exit "$status"
