#!/usr/bin/env bash
# Fails when an #include runs against the direction the layers point
# (DESIGN.md, "Layers"): the platform door depends on nothing of ours but
# the text type, only the web door sees Emscripten, the toolkit is reached
# only from the folders that own screens, storage and device facts, the
# doors' own headers stay behind them, and the controller's header holds
# only the shared records.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
complain() {  # file:line, what it includes, why that is wrong
  echo "$1: includes $2: $3"
  failed=1
}

# Every quoted or angled include under src/ as "file:line:header".
includes() {
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' src --include='*.h' --include='*.cpp' |
    sed -E 's/^([^:]+:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1:\2/'
}

while IFS=: read -r file line header; do
  at="$file:$line"
  case "$header" in
    emscripten*)
      case "$file" in src/platform/web/*) ;; *) complain "$at" "$header" "only platform/web sees Emscripten" ;; esac
      ;;
  esac
  case "$file" in
    src/platform/web/main_web.cpp) ;;  # the program: creates the controller on the web door
    src/platform/web/test_hooks/*) ;;  # the browser-test module only: reads the controller for the tests
    src/platform/*)
      case "$header" in
        platform/* | core/text.h) ;;
        core/* | eval/* | units/* | present/* | input/* | screens/* | store/*) complain "$at" "$header" "the platform depends on nothing of ours but core/text.h" ;;
      esac
      ;;
  esac
  case "$file" in
    src/core/document_class.h)
      case "$header" in
        core/* | platform/toolkit_values.h) ;;
        eval/* | units/* | present/* | input/* | screens/* | store/* | platform/*)
          complain "$at" "$header" "the controller's header holds only the core records and the toolkit's values"
          ;;
      esac
      ;;
  esac
  case "$header" in
    platform/toolkit.h)
      case "$file" in
        src/core/* | src/screens/* | src/store/* | src/platform/*) ;;
        *) complain "$at" "$header" "the toolkit is used only by core, screens and store" ;;
      esac
      ;;
    platform/headless/*)
      case "$file" in src/platform/headless/*) ;; *) complain "$at" "$header" "the headless door is for tests and tools" ;; esac
      ;;
    platform/web/*)
      case "$file" in src/platform/web/*) ;; *) complain "$at" "$header" "the web door's headers stay in platform/web" ;; esac
      ;;
    tests/* | tools/* | bench/* | fuzz/*)
      complain "$at" "$header" "the app does not depend on its tests or tools"
      ;;
  esac
done < <(includes)

if [ "$failed" = 1 ]; then
  echo "check-layers: includes against the layer directions (see DESIGN.md)"
  exit 1
fi
echo "check-layers: include directions hold"
