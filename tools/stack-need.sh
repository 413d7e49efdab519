#!/usr/bin/env bash
# Whether the evaluator fits a WebAssembly stack of a given size:
#   tools/stack-need.sh [BYTES]     (default 32768)
# Builds the WebAssembly timing program (bench/speed) with that stack and
# Emscripten's stack check on every stack pointer move, then evaluates every
# golden entry, the slowest entries and a hundred nested parentheses on it:
# a deeper stack than BYTES aborts with "stack overflow". The shipped module
# has 1 MB (CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bytes="${1:-32768}"
tree="build/stack-need"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS="-sTOTAL_STACK=$bytes -sSTACK_OVERFLOW_CHECK=2" >/dev/null
cmake --build "$tree" --target korvane_speed -j "${JOBS:-4}" >/dev/null
entries="$tree/entries.txt"
cat tests/golden/chosen_entries.txt tests/golden/random_entries.txt bench/slowest_entries.txt >"$entries"
deep=$(printf '%.0s(' $(seq 100))1+2$(printf '%.0s)' $(seq 100))
echo "$deep" >>"$entries"
echo "$(printf '%.0s(' $(seq 40))5′3″×2$(printf '%.0s)' $(seq 40))^2" >>"$entries"
node "$tree/bin/korvane_speed.cjs" "$entries"
echo "stack-need: $(wc -l <"$entries") entries evaluated within a $bytes-byte stack"
