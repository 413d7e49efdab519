#!/usr/bin/env bash
# Writes the page's font, web/fonts/sans-{regular,bold}-{latin,greek,cyrillic}.woff2:
# Liberation Sans (SIL Open Font License; Helvetica's metrics, so labels fit
# their keys as designed) cut to the letters of the app's languages, one file
# per script so a page loads only the scripts its texts use (the marks the
# keypad and results use go with Latin), without kerning tables (2 KB of the
# budget; every device draws the same glyphs either way). Chinese, Japanese
# and Korean keep the system's fonts. The woff2 files are committed; run this
# only to change them, and keep the unicode-range lines of web/index.html to
# the same ranges. Needs Debian's fonts-liberation2, python3-fonttools and
# python3-brotli. The licence goes beside them as web/fonts/OFL.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source=/usr/share/fonts/truetype/liberation2
declare -A scripts=(
  # Basic Latin, Latin-1; Czech, Polish, Turkish (and the dot above), French;
  # dashes, quotes, bullet, ellipsis, feet and inches, euro, arrows, math.
  [latin]="U+0020-007E,U+00A0-00FF,U+010C-010F,U+011A-011B,U+0147-0148,U+0158-0159,U+0160-0161,U+0164-0165,U+016E-016F,U+017D-017E,U+0104-0107,U+0118-0119,U+0141-0144,U+015A-015B,U+0179-017C,U+011E-011F,U+0130-0131,U+015E-015F,U+0307,U+0152-0153,U+0178,U+2013-2014,U+2018-201E,U+2022,U+2026,U+2032-2033,U+20AC,U+2190-2193,U+2212,U+221A,U+221E,U+2248,U+2260,U+2264-2265"
  [greek]="U+0384-03CE"
  [cyrillic]="U+0401,U+0410-044F,U+0451"
)
rm -f web/fonts/sans-*.woff2
for face in Regular Bold; do
  for script in latin greek cyrillic; do
    out=web/fonts/sans-$(echo "$face" | tr A-Z a-z)-$script.woff2
    /usr/bin/python3 -m fontTools.subset "$source/LiberationSans-$face.ttf" \
      --unicodes="${scripts[$script]}" \
      --layout-features='' --no-hinting --desubroutinize \
      --flavor=woff2 --output-file="$out" 2>/dev/null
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
done
{
  echo "web/fonts/sans-*.woff2 are cut from Liberation Sans 2 (Debian's fonts-liberation2) and"
  echo "renamed Korvane Sans, as the licence asks of a modified version. Its terms follow."
  echo
  cat /usr/share/doc/fonts-liberation2/copyright
} >web/fonts/OFL.txt
