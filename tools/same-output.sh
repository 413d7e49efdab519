#!/bin/sh
# Shows that two builds of korvane-batch give byte-identical output on the
# same random entries and key lines under several option sets: the check
# that a speed change altered no visible character.
#   tools/same-output.sh OLD/korvane-batch NEW/korvane-batch [ENTRIES] [KEY_LINES] [SEED]
set -eu
old=$1 new=$2 entries=${3:-100000} keys=${4:-20000} seed=${5:-777}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node "$here/golden-entries.mjs" entries "$entries" "$seed" > "$work/entries.txt"
node "$here/golden-entries.mjs" keys "$keys" "$seed" > "$work/keys.txt"
status=0
compare() {
  input=$1; shift
  "$old" "$@" < "$input" > "$work/old.out"
  "$new" "$@" < "$input" > "$work/new.out"
  if cmp -s "$work/old.out" "$work/new.out"; then
    echo "same: $(wc -l < "$input") lines, $(wc -c < "$work/old.out") bytes [$*]"
  else
    echo "DIFFERENT [$*]: first at $(cmp "$work/old.out" "$work/new.out" | sed 's/.*: //')"
    status=1
  fi
}
for opts in "" "--rf 3 --dp 4" "--system 1 --format 1" "--system 2 --format 2 --symbols 1" \
            "--format 3 --radians --dp 8" "--rf 9 --dp 0 --system 1"; do
  # shellcheck disable=SC2086
  compare "$work/entries.txt" $opts
done
for opts in "--keys" "--keys --system 1 --format 2" "--keys --rf 5 --dp 2 --symbols 1"; do
  # shellcheck disable=SC2086
  compare "$work/keys.txt" $opts
done
exit $status
