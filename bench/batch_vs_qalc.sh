#!/usr/bin/env bash
# CPU per line of the whole korvane-batch process against the whole `qalc`
# process on the same 1,000 length and area expressions: user + system time
# of each process, start-up included on both sides. The programs run in
# turn in each round (REPS rounds, 7 unless told). One qalc process spends
# about a second of CPU, spread over some twenty seconds (it waits between
# lines); one korvane-batch process spends some 30 ms. A sample of ours of
# a few processes would be a burst of a fraction of a second, which a
# neighbour's burst on the shared machine can double. So each round times
# 25 processes of korvane-batch, about as much CPU as qalc's one, in blocks
# of five timed together (the shell's millisecond clock is then a step of
# 0.7 %); with a base build, its blocks alternate with ours, so that both
# meet the same spells. The median and the best round of each are reported.
# Usage: bench/batch_vs_qalc.sh BATCH_BINARY [BASE_BATCH_BINARY]
set -euo pipefail
batch=${1:?usage: bench/batch_vs_qalc.sh BATCH_BINARY [BASE_BATCH_BINARY]}
base=${2:-}
reps=${REPS:-7}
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

# User + system time of one run of "$@" < input, the mean of COUNT runs
# timed together: the shell reports milliseconds, which for a run of 30 ms
# would be a step of 3 %.
cpu_seconds() {
  local input=$1 count=$2
  shift 2
  { TIMEFORMAT='%3U %3S'; time for ((k = 0; k < count; ++k)); do "$@" < "$input" > /dev/null 2>&1; done; } 2>&1 |
    awk -v count="$count" '{ print ($1 + $2) / count }'
}

lines=$(wc -l < "$work/korvane.txt")
blocks=${BLOCKS:-5}  # blocks of five processes per round and program
for ((round = 0; round < reps; ++round)); do
  : > "$work/ours_blocks"
  : > "$work/base_blocks"
  for ((block = 0; block < blocks; ++block)); do
    cpu_seconds "$work/korvane.txt" 5 "$batch" >> "$work/ours_blocks"
    [ -z "$base" ] || cpu_seconds "$work/korvane.txt" 5 "$base" >> "$work/base_blocks"
  done
  awk '{ s += $1 } END { print s / NR }' "$work/ours_blocks" >> "$work/ours"
  [ -z "$base" ] || awk '{ s += $1 } END { print s / NR }' "$work/base_blocks" >> "$work/base"
  cpu_seconds "$work/qalc.txt" 1 qalc -f /dev/stdin >> "$work/theirs"
done

# Median and best of a file of times, in microseconds per line.
per_line() { sort -g "$1" | awk -v n="$lines" '{ t[NR] = $1 } END {
  m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
  printf "%.1f %.1f\n", m / n * 1e6, t[1] / n * 1e6 }'; }
read -r ours_median ours_best < <(per_line "$work/ours")
read -r theirs_median theirs_best < <(per_line "$work/theirs")
echo "batch_vs_qalc: $lines expressions, CPU per line, whole process, $reps interleaved rounds of $((5 * blocks)) korvane-batch processes and 1 qalc process (median, best round)"
row() { awk -v name="$1" -v m="$2" -v b="$3" -v qm="$theirs_median" -v qb="$theirs_best" -v tag="${4:-}" 'BEGIN {
  if (tag != "") { printf "  %-14s %8.1f us %8.1f us   %s\n", name, m, b, tag; exit }
  printf "  %-14s %8.1f us %8.1f us   %5.1f x less CPU per line than qalc (best: %.1f x)\n", name, m, b,
         (m > 0 ? qm / m : 0), (b > 0 ? qb / b : 0) }'; }
row korvane-batch "$ours_median" "$ours_best"
if [ -n "$base" ]; then
  read -r base_median base_best < <(per_line "$work/base")
  row "base build" "$base_median" "$base_best"
fi
row qalc "$theirs_median" "$theirs_best" "(anchor)"
