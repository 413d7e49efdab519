#!/usr/bin/env bash
# CPU per line of the whole korvane-batch process against the whole `qalc`
# process on the same 1,000 length and area expressions (user + system
# time, the best of three runs each, measured in turn in this one run).
# Usage: bench/batch_vs_qalc.sh BATCH_BINARY
set -euo pipefail
batch=${1:?usage: bench/batch_vs_qalc.sh BATCH_BINARY}
if ! command -v qalc >/dev/null; then
  echo "batch_vs_qalc: qalc is not installed (tools/install-deps.sh --bench), skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The expressions, from a fixed seed: sums and differences of lengths in
# both systems, some scaled, and areas as products of lengths or in area
# units, each written in both notations.
awk -v n=1000 -v kor="$work/korvane.txt" -v qal="$work/qalc.txt" 'BEGIN {
  srand(20261223)
  split("′ ″ yd mi mm cm m km", kl, " "); split("ft in yd mi mm cm m km", ql, " ")
  split("sq.ft sq.yd ac ha m² sq.in", ka, " "); split("ft^2 yd^2 acre hectare m^2 in^2", qa, " ")
  for (i = 0; i < n; i++) {
    k = ""; q = ""; terms = 1 + int(rand() * 4); area = rand() < 0.35
    for (t = 0; t < terms; t++) {
      value = 1 + int(rand() * 120); if (rand() < 0.3) value = value "." int(rand() * 100)
      op = t == 0 ? "" : (rand() < 0.7 ? " + " : " - ")
      if (area && rand() < 0.5) {
        u = 1 + int(rand() * 6); w = 1 + int(rand() * 30); v = 1 + int(rand() * 8)
        k = k op value "!" kl[v] "! × " w "!" kl[v] "!"; q = q op value " " ql[v] " * " w " " ql[v]
      } else if (area) {
        u = 1 + int(rand() * 6)
        k = k op value "!" ka[u] "!"; q = q op value " " qa[u]
      } else {
        u = 1 + int(rand() * 8)
        k = k op value "!" kl[u] "!"; q = q op value " " ql[u]
        if (rand() < 0.2) { s = 2 + int(rand() * 5); k = k " × " s; q = q " * " s }
      }
    }
    print k > kor; print q > qal
  }
}'

cpu_seconds() {  # the best user + system time of three runs of "$@" < input
  local input=$1; shift
  local best=""
  for _ in 1 2 3; do
    local t
    t=$( { TIMEFORMAT='%3U %3S'; time "$@" < "$input" > /dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}

lines=$(wc -l < "$work/korvane.txt")
ours=$(cpu_seconds "$work/korvane.txt" "$batch")
theirs=$(cpu_seconds "$work/qalc.txt" qalc -f /dev/stdin)
awk -v n="$lines" -v a="$ours" -v b="$theirs" 'BEGIN {
  printf "batch_vs_qalc: %d expressions, CPU per line (whole process, best of 3)\n", n
  printf "  korvane-batch %8.1f us\n  qalc          %8.1f us   (anchor)\n", a / n * 1e6, b / n * 1e6
  printf "  ratio         %8.1f x less CPU per line\n", (a > 0 ? b / a : 0)
}'
