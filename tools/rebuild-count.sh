#!/usr/bin/env bash
# How many sources of the native tree compile again when a header changes:
#   tools/rebuild-count.sh src/core/document_class.h [more headers...]
# Builds the tree first, then for each header touches it and counts the
# compilations make would run (nothing is compiled for the count).
set -euo pipefail
cd "$(dirname "$0")/.."
tree="${NATIVE:-build/native}"
for header in "$@"; do
  # Twice: make takes up the dependencies a compilation found only at the
  # start of the next build.
  cmake --build "$tree" -j "${JOBS:-4}" >/dev/null
  cmake --build "$tree" -j "${JOBS:-4}" >/dev/null
  touch "$header"
  count=$(make -s -C "$tree" -n 2>/dev/null | grep -cE '(c\+\+|g\+\+|clang\+\+).* -c ' || true)
  echo "$header: $count"
done
cmake --build "$tree" -j "${JOBS:-4}" >/dev/null
