// The seven colour themes. Themes 0 and 6 are light (white display area,
// dark text); themes 1 to 5 are dark (black display area, white text).
#include <algorithm>
#include <iterator>

#include "core/document_class.h"

namespace korvane {

namespace {

// clang-format off
const color_theme kThemes[] = {
  // screencolor  bgcolor      textcolor    textcolor1   textcolor2   textcolor3   disabledtext btncolor     btnovercolor
  {u"0xffffff", u"0x1119ad", u"0x0c106d", u"0x141dc9", u"0x313131", u"0x0c106d", u"0x969696", u"0xffffff", u"0x1921d1"},  // 0 dark blue
  {u"0x000000", u"0x0189cd", u"0xffffff", u"0x00a9ff", u"0x313131", u"0x005baf", u"0x969696", u"0xffffff", u"0x007ab7"},  // 1 sky blue
  {u"0x000000", u"0x66ad0f", u"0xffffff", u"0x9bdb11", u"0x313131", u"0x247500", u"0x969696", u"0xffffff", u"0x6a960c"},  // 2 green
  {u"0x000000", u"0xf27b03", u"0xffffff", u"0xff8307", u"0x313131", u"0xe16f00", u"0x969696", u"0xffffff", u"0xdb6e02"},  // 3 orange
  {u"0x000000", u"0xd51320", u"0xffffff", u"0xff1626", u"0x313131", u"0x931c22", u"0x969696", u"0xffffff", u"0xb92129"},  // 4 red
  {u"0x000000", u"0x871963", u"0xffffff", u"0xef2dae", u"0x313131", u"0x54103e", u"0x969696", u"0xffffff", u"0x94436b"},  // 5 purple
  {u"0xffffff", u"0x555555", u"0x313131", u"0x8e8d8d", u"0x313131", u"0x313131", u"0x969696", u"0xffffff", u"0x777777"},  // 6 grey
};
// clang-format on

const char16_t* const kThemeNames[] = {u"Dark blue", u"Sky blue", u"Green", u"Orange",
                                       u"Red",       u"Purple",   u"Grey"};
static_assert(std::size(kThemeNames) == std::size(kThemes), "one name per theme");

}  // namespace

text theme_name(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kThemeNames)) ? kThemeNames[index] : text();
}

void document_class::fill_theme_table() { mga_color.assign(std::begin(kThemes), std::end(kThemes)); }

const color_theme& document_class::current_theme() const {
  // The index comes from the settings file and may be anything there; an
  // index outside the table paints with the start-up theme rather than
  // reading past the table.
  const int count = static_cast<int>(mga_color.size());
  if (count == 0) return kThemes[3];
  if (mg_bgcolor < 0 || mg_bgcolor >= count) return mga_color[std::min(3, count - 1)];
  return mga_color[mg_bgcolor];
}

}  // namespace korvane
