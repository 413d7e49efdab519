#!/usr/bin/env bash
# Fails when a C++ source is not in the house style (.clang-format).
#   tools/check-format.sh          every tracked source
#   tools/check-format.sh --fix    rewrites them in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-clang-format}"
command -v "$format" >/dev/null || { echo "check-format: no $format (tools/install-deps.sh --native)" >&2; exit 2; }
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${sources[@]}"
  exit 0
fi
if ! "$format" --dry-run --Werror "${sources[@]}"; then
  echo "check-format: sources differ from .clang-format; tools/check-format.sh --fix rewrites them"
  exit 1
fi
echo "check-format: ${#sources[@]} sources in the house style"
