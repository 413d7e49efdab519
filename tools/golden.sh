#!/usr/bin/env bash
# Replays tests/golden: runs korvane-batch on each case of cases.txt and
# compares its output byte for byte with expected/NAME.jsonl.
#   tools/golden.sh [--batch PATH]            compare; fails on any difference
#   tools/golden.sh --update [--batch PATH]   rewrite the expected files
# (`make golden` builds the native tree and runs --update.) An update is a
# change of results: review `git diff tests/golden` before committing it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
golden="$here/tests/golden"
batch="$here/build/native/bin/korvane-batch"
update=0
while [ $# -gt 0 ]; do
  case "$1" in
    --update) update=1 ;;
    --batch) batch="$2"; shift ;;
    *) echo "usage: tools/golden.sh [--update] [--batch PATH]" >&2; exit 2 ;;
  esac
  shift
done
[ -x "$batch" ] || { echo "golden: no korvane-batch at $batch (make native)" >&2; exit 2; }

failed=0
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
while read -r name input options; do
  case "$name" in ''|'#'*) continue ;; esac
  expected="$golden/expected/$name.jsonl"
  # shellcheck disable=SC2086 # the options are words
  "$batch" $options <"$golden/$input" >"$out"
  if [ "$update" = 1 ]; then
    mkdir -p "$golden/expected"
    cat "$out" >"$expected"
  elif ! cmp -s "$out" "$expected"; then
    echo "golden: $name (korvane-batch $options < $input) differs from expected/$name.jsonl:"
    diff "$expected" "$out" | head -n 20 || true
    failed=1
  fi
done <"$golden/cases.txt"
if [ "$update" = 1 ]; then
  echo "golden: expected files rewritten; review git diff tests/golden"
elif [ "$failed" = 1 ]; then
  echo "golden: results differ. If the change is intended, run make golden and review the diff."
  exit 1
fi
