// Icon data: one 24 × 24 drawing per pictogram, stroked or filled in the
// label colour so that enabled and disabled keys differ as their labels do.
#include "platform/web/pictograms.h"

namespace korvane {

// The body must be a string literal, or several in a row, because the compiler joins it to the
// wrapper's literals; a run-time string would not compile. The em sizes make an icon grow with the
// label's font size, and aria-hidden keeps it from screen readers.
#define KORVANE_SVG(body)                                                                                \
  "<svg viewBox=\"0 0 24 24\" width=\"1.25em\" height=\"1.25em\" fill=\"none\" stroke=\"currentColor\" " \
  "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\" aria-hidden=\"true\" "          \
  "focusable=\"false\">" body "</svg>"

// The results are string literals, which last as long as the program, so callers must not free
// them. A value without a case of its own reaches the empty string at the end.
const char* pictogram_svg(pictogram icon) {
  switch (icon) {
    case pictogram::none:
      return "";
    case pictogram::backspace:
      return KORVANE_SVG(
          "<path d=\"M8 5h12a1 1 0 0 1 1 1v12a1 1 0 0 1-1 1H8l-6-7z\"/><path d=\"M11 9l6 6M17 9l-6 6\"/>");
    case pictogram::keyboard_switch:
      // The h.01 strokes are almost without length; their round caps turn each into a dot as wide
      // as the stroke, which makes the row of keys.
      return KORVANE_SVG(
          "<rect x=\"2\" y=\"6\" width=\"20\" height=\"12\" rx=\"2\"/>"
          "<path d=\"M6 10h.01M10 10h.01M14 10h.01M18 10h.01M7 14h10\"/>");
    case pictogram::back:
      // The path's own fill overrides the wrapper's "none", so the triangle is solid while its
      // outline still rounds the corners.
      return KORVANE_SVG("<path d=\"M16 5v14L6 12z\" fill=\"currentColor\"/>");
    case pictogram::forward:
      return KORVANE_SVG("<path d=\"M8 5v14l10-7z\" fill=\"currentColor\"/>");
    case pictogram::undo:
      return KORVANE_SVG("<path d=\"M9 14L4 9l5-5\"/><path d=\"M4 9h11a5 5 0 0 1 0 10h-4\"/>");
    case pictogram::history:
      return KORVANE_SVG(
          "<path d=\"M3 12a9 9 0 1 0 2.6-6.4L3 8\"/><path d=\"M3 3v5h5\"/><path d=\"M12 7v5l3 3\"/>");
    case pictogram::email:
      return KORVANE_SVG(
          "<rect x=\"3\" y=\"5\" width=\"18\" height=\"14\" rx=\"2\"/><path d=\"M3 7l9 6 9-6\"/>");
    case pictogram::show:
      return KORVANE_SVG("<path d=\"M5 16h14l-7-9z\" fill=\"currentColor\"/>");
    case pictogram::hide:
      return KORVANE_SVG("<path d=\"M5 8h14l-7 9z\" fill=\"currentColor\"/>");
    case pictogram::clear_history:
      return KORVANE_SVG("<path d=\"M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13\"/><path d=\"M10 11v6M14 11v6\"/>");
    case pictogram::us_metric:
      // The second arrow is the first turned by 180 degrees about the centre, 12,12.
      return KORVANE_SVG("<path d=\"M4 8h15l-4-4\"/><path d=\"M20 16H5l4 4\"/>");
    case pictogram::convert_circle:
      return KORVANE_SVG("<path d=\"M20 12a8 8 0 1 1-2.3-5.7\"/><path d=\"M20 3v4h-4\"/>");
  }
  return "";
}

#undef KORVANE_SVG

}  // namespace korvane
