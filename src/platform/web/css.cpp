/*
 * Turns the toolkit's style values into CSS text by plain concatenation; nothing is stored between
 * calls, so they may come in any order. Colours pass through css_color, which checks each digit
 * with hex_digit and gives "transparent" for malformed text. The builders of inline styles end
 * each declaration in a semicolon, so their results can be joined directly. css_face also settles
 * the focus ring's colours, from the luminance of the face.
 */
#include "platform/web/css.h"

#include <cmath>

namespace korvane {

std::string css_px(int pixels) { return std::to_string(pixels) + "px"; }

namespace {

int hex_digit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

std::string css_color(const text& color, double opacity) {
  // The length is tested first, so that the indexing here and in the loop, up to color[7], stays
  // in range.
  if (color.size() != 8 || color[0] != u'0' || (color[1] != u'x' && color[1] != u'X')) return "transparent";
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hex_digit(color[2 + 2 * i]);
    const int low = hex_digit(color[3 + 2 * i]);
    if (high < 0 || low < 0) return "transparent";
    channel[i] = high * 16 + low;
  }
  // Two decimals are all an opacity needs; std::to_string would print six.
  const int hundredths = opacity <= 0 ? 0 : static_cast<int>(opacity * 100 + 0.5);
  // Tested after rounding: an opacity of 0.996 becomes 100 hundredths and takes the opaque form,
  // so alpha below never needs a whole part.
  if (hundredths >= 100) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "#";
    for (int c : channel) out += {kHex[c / 16], kHex[c % 16]};
    return out;
  }
  // The padding keeps the place value: 5 hundredths must read "0.05", since "0.5" would be ten
  // times as opaque.
  const std::string alpha = "0." + std::string(hundredths < 10 ? "0" : "") + std::to_string(hundredths);
  return "rgba(" + std::to_string(channel[0]) + "," + std::to_string(channel[1]) + "," +
         std::to_string(channel[2]) + "," + alpha + ")";
}

std::string css_font_family(const text& font) {
  if (font == u"Arial")
    return "Arial, Helvetica, \"Korvane Greek Cyrillic\", \"Liberation Sans\", sans-serif";
  return "Helvetica, \"Korvane Greek Cyrillic\", Arial, \"Liberation Sans\", sans-serif";
}

std::string css_justify(const text& align) {
  if (align == u"left") return "flex-start";
  if (align == u"right") return "flex-end";
  return "center";
}

std::string css_text_align(const text& align) {
  if (align == u"left") return "left";
  if (align == u"right") return "right";
  return "center";
}

std::string css_place(const rect& r) {
  return "left:" + css_px(r.x) + ";top:" + css_px(r.y) + ";width:" + css_px(r.width < 0 ? 0 : r.width) +
         ";height:" + css_px(r.height < 0 ? 0 : r.height) + ";";
}

std::string css_text(const text_style& style, bool enabled) {
  return "font-family:" + css_font_family(style.font) + ";font-size:" + css_px(style.size) +
         ";font-weight:" + (style.bold ? "700" : "400") +
         ";color:" + css_color(enabled ? style.color : style.disabled_color) + ";";
}

std::string css_key_text(const text_style& style) {
  return "font-family:" + css_font_family(style.font) + ";font-size:" + css_px(style.size) +
         ";font-weight:" + (style.bold ? "700" : "400") + ";--ink:" + css_color(style.color) +
         ";--ink-off:" + css_color(style.disabled_color) + ";";
}

std::string css_frame(const button_spec& spec) {
  if (spec.border <= 0) return "";
  // Width and colour fall back separately: border 1 with pressed_border 3 and an empty pressed
  // colour gives a thicker frame in the resting colour.
  const int pressed = spec.pressed_border > 0 ? spec.pressed_border : spec.border;
  const text& pressed_color =
      spec.pressed_border_color.empty() ? spec.border_color : spec.pressed_border_color;
  return "--frame:inset 0 0 0 " + css_px(spec.border) + " " + css_color(spec.border_color) +
         ";--frame-down:inset 0 0 0 " + css_px(pressed) + " " + css_color(pressed_color) + ";";
}

namespace {

// The relative luminance of a colour "0x" + six digits, as the contrast
// formula of the accessibility guidelines defines it; -1 for no colour.
double luminance(const text& color) {
  if (color.size() != 8) return -1;
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const int high = hex_digit(color[2 + 2 * i]);
    const int low = hex_digit(color[3 + 2 * i]);
    if (high < 0 || low < 0) return -1;
    const double c = (high * 16 + low) / 255.0;
    // Each channel is made linear before weighting. The weights add up to 1, so black gives 0 and
    // white 1.
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

}  // namespace

// Cross-multiplying the two contrasts avoids the divisions; black wins from a luminance of about
// 0.179. Mid grey 0x808080 has about 0.216 and gets a black ring. A face that is no colour gets
// black too.
bool dark_ring_on(const text& face) {
  const double l = luminance(face);
  if (l < 0) return true;
  // Contrast with black (l + 0.05) / 0.05 against white 1.05 / (l + 0.05).
  return (l + 0.05) * (l + 0.05) >= 0.05 * 1.05;
}

std::string css_ring(const text& face) {
  return dark_ring_on(face) ? "--ring:#000;--ring-halo:#fff;" : "--ring:#fff;--ring-halo:#000;";
}

std::string css_face(const text& color) {
  return "--face:" + css_color(color) + ";--face-down:" + css_color(color, 0.95) + ";" + css_ring(color);
}

}  // namespace korvane
