// Key styles as data. A face or label colour written as "theme" takes the
// current theme's main colour; a disabled colour left empty takes the app's
// usual disabled label colour.
#include "screens/key_looks.h"

namespace korvane {

namespace {

constexpr char16_t kTheme[] = u"theme";

// One named style; the paired entries are indexed by orientation, so a key may change colours when
// the screen turns.
struct style_row {
  const char16_t* name;
  const char16_t* face[2];  // portrait, landscape
  const char16_t* label[2];
  const char16_t* disabled[2];  // nullptr: the usual disabled colour
  const char16_t* font;
  pictogram icon;
  bool turned;
};

// The first row doubles as the fallback for unknown names, so it has to stay first.
const style_row kStyles[] = {
    {u"btn_style1",
     {u"0xE9E9E9", u"0xE9E9E9"},
     {u"0x5a5b5b", u"0x5a5b5b"},
     {nullptr, nullptr},
     u"Helvetica",
     pictogram::none,
     false},
    {u"btn_styleo",
     {kTheme, u"0xE9E9E9"},
     {u"0xffffff", u"0x5a5b5b"},
     {u"0xdddddd", nullptr},
     u"Helvetica",
     pictogram::none,
     false},
    {u"btn_style2",
     {u"0xFBFBFB", u"0xFBFBFB"},
     {u"0x434343", u"0x434343"},
     {nullptr, nullptr},
     u"Helvetica",
     pictogram::none,
     false},
    {u"btn_styleu",
     {u"0xFBFBFB", u"0xFBFBFB"},
     {kTheme, kTheme},
     {nullptr, nullptr},
     u"Helvetica",
     pictogram::none,
     false},
    {u"btn_style3",
     {u"0xD3D3CB", u"0xD3D3CB"},
     {u"0x252525", u"0x252525"},
     {nullptr, nullptr},
     u"Helvetica",
     pictogram::none,
     false},
    {u"btn_style31",
     {u"0xD3D3CB", u"0xD3D3CB"},
     {u"0x252525", u"0x252525"},
     {nullptr, nullptr},
     u"Wingdings 3",
     pictogram::backspace,
     false},
    {u"btn_style0",
     {kTheme, kTheme},
     {u"0xffffff", u"0xffffff"},
     {u"0xffffff", u"0xffffff"},
     u"Helvetica",
     pictogram::none,
     false},
    {u"btn_style51",
     {kTheme, kTheme},
     {u"0xffffff", u"0xffffff"},
     {u"0xdddddd", u"0xdddddd"},
     u"Wingdings",
     pictogram::keyboard_switch,
     false},
    {u"btn_style11",
     {u"0xE9E9E9", u"0xE9E9E9"},
     {u"0x5a5b5b", u"0x5a5b5b"},
     {nullptr, nullptr},
     u"Helvetica",
     pictogram::none,
     true},
};

text resolve(const char16_t* color, const text& theme_color) {
  // Converting to text first makes this compare characters, not pointer addresses.
  return text(color) == kTheme ? theme_color : text(color);
}

}  // namespace

// The colours passed in only replace placeholders, so a caller that reads just `turned`, as
// build_keypad does, can leave them empty.
key_look key_look_of(const text& style, int orientation, const text& theme_color,
                     const text& disabled_color) {
  const style_row* row = &kStyles[0];
  // The search runs to the end, so if a name were listed twice the later row would win.
  for (const auto& s : kStyles) {
    if (style == s.name) row = &s;
  }
  // Any orientation other than 1 reads the portrait entries, which keeps the index within the
  // pairs.
  const int o = orientation == 1 ? 1 : 0;
  key_look look;
  look.face = resolve(row->face[o], theme_color);
  look.label_color = resolve(row->label[o], theme_color);
  // Disabled colours skip resolve, so the table must hold real colours or nullptr here. For
  // example, btn_styleo has its own 0xdddddd upright but takes the caller's colour sideways.
  look.disabled_color = row->disabled[o] ? text(row->disabled[o]) : disabled_color;
  look.font = row->font;
  look.icon = row->icon;
  look.turned = row->turned;
  return look;
}

}  // namespace korvane
