#!/usr/bin/env bash
# Installs what building, serving and testing need: Debian packages through
# apt-get when running as root, npm packages from the committed lock file.
# Each need is checked by what the build uses (a command on PATH, a library's
# header), not by a package name, so tools installed another way count too;
# the Debian package is only what gets installed when one is missing.
# Without root it names the missing packages and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

# --native: only what the native tree needs; --bench: also the speed
# anchors the benchmarks compare with (libqalculate and its qalc command).
need_web=1
need_bench=0
for arg in "$@"; do
  case "$arg" in
    --native) need_web=0 ;;
    --bench) need_bench=1 ;;
  esac
done

have_command() { command -v "$1" >/dev/null 2>&1; }
have_header() { for dir in /usr/include /usr/local/include ${CPATH:+${CPATH//:/ }}; do [ -f "$dir/$1" ] && return 0; done; return 1; }

missing=()
# need: "command NAME" or "header PATH", then the Debian package that gives it.
need() { "have_$1" "$2" || missing+=("$3"); }
need command cmake cmake
need command g++ g++
need command make make
need header gtest/gtest.h libgtest-dev
need header benchmark/benchmark.h libbenchmark-dev
need command clang-format clang-format
# The exact reference of the tests and fuzzers (big rationals).
need header gmpxx.h libgmp-dev
if [ "$need_bench" = 1 ]; then
  # The speed anchors of `make bench`.
  need header libqalculate/qalculate.h libqalculate-dev
  need command qalc qalc
  need command pkg-config pkg-config
fi
if [ "$need_web" = 1 ]; then
  need command em++ emscripten
  [ -n "${CHROMIUM:-}" ] || need command chromium chromium
  need command node nodejs
  need command npm npm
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

# npm packages: installed from the lock file when one the project lists is
# missing (a package added since the last install included).
npm_complete() {
  node -e 'const p = require("./package.json"); const fs = require("fs");
    process.exit(Object.keys({ ...p.dependencies, ...p.devDependencies }).every((n) => fs.existsSync(`node_modules/${n}/package.json`)) ? 0 : 1)'
}
if [ "$need_web" = 1 ] && ! npm_complete; then
  npm ci --no-audit --no-fund
fi
