#!/usr/bin/env bash
# Writes the page's font, web/fonts/sans-{regular,bold}.woff2: Liberation
# Sans (SIL Open Font License; Helvetica's metrics, so labels fit their keys
# as designed) cut to the scripts of the app's languages, Latin, Greek and
# Cyrillic, and the marks the keypad and results use. Chinese, Japanese and
# Korean keep the system's fonts. The woff2 files are committed; run this
# only to change them. Needs Debian's fonts-liberation2, python3-fonttools
# and python3-brotli. The licence goes beside them as web/fonts/OFL.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source=/usr/share/fonts/truetype/liberation2
ranges=(
  U+0020-007E U+00A0-017F          # Latin, Latin-1, Latin Extended-A
  U+0300-0308 U+0384-03CE          # combining accents, Greek
  U+0400-045F                      # Cyrillic
  U+2013-2014 U+2018-201E U+2022 U+2026 U+2032-2033 U+20AC
  U+2190-2193 U+2212 U+221A U+221E U+2248 U+2260 U+2264-2265
)
for face in Regular Bold; do
  out=web/fonts/sans-$(echo "$face" | tr A-Z a-z).woff2
  /usr/bin/python3 -m fontTools.subset "$source/LiberationSans-$face.ttf" \
    --unicodes="$(echo "${ranges[*]}" | tr ' ' ',')" \
    --layout-features='kern,liga' --no-hinting --desubroutinize \
    --flavor=woff2 --output-file="$out"
  # A modified version of an OFL font must not carry its reserved name.
  /usr/bin/python3 - "$out" "$face" <<'PY'
import sys
from fontTools.ttLib import TTFont
path, face = sys.argv[1:]
font = TTFont(path)
names = {1: "Korvane Sans", 2: face, 3: f"Korvane Sans {face}", 4: f"Korvane Sans {face}", 6: f"KorvaneSans-{face}",
         16: "Korvane Sans", 17: face}
for record in font["name"].names:
    if record.nameID in names:
        record.string = names[record.nameID]
font.save(path)
PY
  echo "$out: $(wc -c <"$out") bytes"
done
{
  echo "web/fonts/sans-*.woff2 are cut from Liberation Sans 2 (Debian's fonts-liberation2) and"
  echo "renamed Korvane Sans, as the licence asks of a modified version. Its terms follow."
  echo
  cat /usr/share/doc/fonts-liberation2/copyright
} >web/fonts/OFL.txt
