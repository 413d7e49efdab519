#!/usr/bin/env bash
# Installs what building, serving and testing need: Debian packages through
# apt-get when running as root, npm packages from the committed lock file.
# Without root it names the missing packages and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

need_web=1
[ "${1:-}" = "--native" ] && need_web=0

missing=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in cmake g++ make libgtest-dev libbenchmark-dev clang-format; do
  have_pkg "$pkg" || missing+=("$pkg")
done
if [ "$need_web" = 1 ]; then
  for pkg in emscripten chromium nodejs npm; do
    have_pkg "$pkg" || { [ "$pkg" = npm ] && command -v npm >/dev/null; } || { [ "$pkg" = nodejs ] && command -v node >/dev/null; } || missing+=("$pkg")
  done
fi

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages: ${missing[*]}"
    echo "Install them with: sudo apt-get install ${missing[*]}"
    exit 1
  fi
fi

if [ "$need_web" = 1 ] && [ ! -d node_modules/playwright-core ]; then
  npm ci --no-audit --no-fund
fi
