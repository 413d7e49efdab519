// The six keypad layouts: three keyboards (functions, length, area), each
// upright (8 rows of 5) and sideways (4 rows of 10). A layout is written as
// its labels row by row; what a label does, how it looks and how large its
// label is comes from the role table below, because the same label plays
// the same role in every layout. Labels not in the role table are unit keys.
#include <array>
#include <string>

#include "core/document_class.h"

namespace korvane {

namespace {

constexpr int kPortrait = 0;
constexpr int kLandscape = 1;
constexpr int kCells = 40;

using layout = std::array<const char16_t*, kCells>;

// [keyboard][orientation]
const layout kLayouts[3][2] = {
    {
        // Keyboard 0, functions, portrait.
        {u"C",   u"rad", u"(",   u")", u"`",  //
         u"sin", u"cos", u"tan", u"π", u"√",  //
         u"mm",  u"cm",  u"dm",  u"m", u"^",  //
         u"mi",  u"mil", u"pt",  u"P", u"÷",  //
         u"yd",  u"7",   u"8",   u"9", u"×",  //
         u"ft",  u"4",   u"5",   u"6", u"-",  //
         u"in",  u"1",   u"2",   u"3", u"+",  //
         u"u",   u"0|0", u"0",   u".", u"="},
        // Keyboard 0, functions, landscape.
        {u"C", u"7",   u"8", u"9", u"÷", u"mi", u"km", u"P",   u"sin", u"`",    //
         u"(", u"4",   u"5", u"6", u"×", u"yd", u"m",  u"pt",  u"cos", u"rad",  //
         u")", u"1",   u"2", u"3", u"-", u"ft", u"cm", u"mil", u"tan", u"π",    //
         u"u", u"0|0", u"0", u".", u"+", u"in", u"mm", u"^",   u"√",   u"="},
    },
    {
        // Keyboard 1, length, portrait.
        {u"C",   u"fur", u"(",  u")",   u"`",   //
         u"lnk", u"rd",  u"ch", u"ftm", u"NM",  //
         u"mm",  u"cm",  u"dm", u"m",   u"km",  //
         u"mi",  u"mil", u"pt", u"P",   u"÷",   //
         u"yd",  u"7",   u"8",  u"9",   u"×",   //
         u"ft",  u"4",   u"5",  u"6",   u"-",   //
         u"in",  u"1",   u"2",  u"3",   u"+",   //
         u"u",   u"0|0", u"0",  u".",   u"="},
        // Keyboard 1, length, landscape.
        {u"C", u"7",   u"8", u"9", u"÷", u"mi", u"km", u"P",   u"fur", u"`",    //
         u"(", u"4",   u"5", u"6", u"×", u"yd", u"m",  u"pt",  u"ch",  u"NM",   //
         u")", u"1",   u"2", u"3", u"-", u"ft", u"cm", u"mil", u"rd",  u"ftm",  //
         u"u", u"0|0", u"0", u".", u"+", u"in", u"mm", u"dm",  u"lnk", u"="},
    },
    {
        // Keyboard 2, area, portrait.
        {u"C",      u"square", u"(",     u")",        u"`",    //
         u"sq.lnk", u"sq.rd",  u"sq.ch", u"a",        u"ha",   //
         u"mm²",    u"cm²",    u"dm²",   u"m²",       u"km²",  //
         u"sq.mi",  u"sq.mil", u"ac",    u"township", u"÷",    //
         u"sq.yd",  u"7",      u"8",     u"9",        u"×",    //
         u"sq.ft",  u"4",      u"5",     u"6",        u"-",    //
         u"sq.in",  u"1",      u"2",     u"3",        u"+",    //
         u"u",      u"0|0",    u"0",     u".",        u"="},
        // Keyboard 2, area, landscape.
        {u"C", u"7",   u"8", u"9", u"÷", u"sq.mi", u"km²", u"township", u"square", u"`",   //
         u"(", u"4",   u"5", u"6", u"×", u"sq.yd", u"m²",  u"ac",       u"sq.ch",  u"ha",  //
         u")", u"1",   u"2", u"3", u"-", u"sq.ft", u"cm²", u"sq.mil",   u"sq.rd",  u"a",   //
         u"u", u"0|0", u"0", u".", u"+", u"sq.in", u"mm²", u"dm²",      u"sq.lnk", u"="},
    },
};

// What a non-unit label does and how it looks. `size` is the label size in
// design units upright and sideways; `enable` is the table's starting value,
// which the availability rules overwrite before the keypad is first shown.
struct key_role {
  const char16_t* label;
  int type;
  const char16_t* style;
  int size[2];
  int enable;
  key_action action;
};

const key_role kRoles[] = {
    {u"0", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"1", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"2", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"3", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"4", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"5", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"6", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"7", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"8", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u"9", key_type::digit, u"btn_style1", {24, 24}, 1, key_action::digit},
    {u".", key_type::point, u"btn_style1", {28, 28}, 1, key_action::point},
    {u"+", key_type::op, u"btn_styleo", {24, 24}, 0, key_action::plus},
    {u"-", key_type::op, u"btn_styleo", {28, 28}, 1, key_action::minus},
    {u"×", key_type::op, u"btn_styleo", {24, 24}, 0, key_action::times},
    {u"÷", key_type::op, u"btn_styleo", {24, 24}, 0, key_action::divide},
    {u"^", key_type::op, u"btn_style2", {24, 24}, 0, key_action::power},
    {u"(", key_type::open_paren, u"btn_style2", {20, 20}, 1, key_action::open_paren},
    {u")", key_type::close_paren, u"btn_style2", {20, 20}, 0, key_action::close_paren},
    {u"rad", key_type::angle, u"btn_style2", {20, 20}, 1, key_action::angle},
    {u"sin", key_type::trig, u"btn_style2", {20, 20}, 1, key_action::function},
    {u"cos", key_type::trig, u"btn_style2", {20, 20}, 1, key_action::function},
    {u"tan", key_type::trig, u"btn_style2", {20, 20}, 1, key_action::function},
    {u"π", key_type::pi, u"btn_style2", {20, 20}, 1, key_action::pi},
    {u"√", key_type::root, u"btn_style2", {24, 24}, 1, key_action::root},
    {u"C", key_type::clear, u"btn_style3", {24, 24}, 1, key_action::clear},
    {kBackspaceLabel, key_type::backspace, u"btn_style31", {24, 24}, 0, key_action::backspace},
    {u"=", key_type::equals, u"btn_style0", {26, 24}, 0, key_action::equals},
    {u"u", key_type::keyboard_switch, u"btn_style51", {32, 30}, 1, key_action::keyboard_switch},
    {u"0|0", key_type::fraction, u"btn_style11", {20, 20}, 1, key_action::fraction},
};

// Unit label sizes: the keyboard's usual size, then the exceptions.
constexpr int kUnitSize[3] = {20, 20, 18};

struct unit_size {
  int keyboard;
  int orientation;
  const char16_t* label;
  int size;
};

const unit_size kUnitSizes[] = {
    {0, kPortrait, u"mil", 18},     {0, kLandscape, u"mi", 24},       //
    {1, kPortrait, u"lnk", 18},     {1, kPortrait, u"ftm", 18},       //
    {1, kPortrait, u"NM", 18},      {1, kPortrait, u"mil", 18},       //
    {2, kPortrait, u"square", 16},  {2, kPortrait, u"sq.lnk", 16},    //
    {2, kPortrait, u"sq.mil", 16},  {2, kPortrait, u"township", 14},  //
    {2, kLandscape, u"sq.lnk", 16}, {2, kLandscape, u"sq.mil", 16},   //
    {2, kLandscape, u"square", 14}, {2, kLandscape, u"township", 12},
};

// Rows, columns and the standard cell of each orientation (design units).
constexpr keypad_grid kGrid[2] = {{8, 5}, {4, 10}};
constexpr key_cell kStandard[2] = {{80, 50}, {62, 55}};
// The last column is two units wider, to cover rounding at the right edge.
constexpr int kLastColumnExtra = 2;

const key_role* role_of(const text& label) {
  for (const auto& role : kRoles) {
    if (label == role.label) return &role;
  }
  return nullptr;
}

int unit_label_size(int keyboard, int orientation, const text& label) {
  for (const auto& u : kUnitSizes) {
    if (u.keyboard == keyboard && u.orientation == orientation && label == u.label) return u.size;
  }
  return kUnitSize[keyboard];
}

key_record make_key(int keyboard, int orientation, int cell) {
  key_record key;
  key.label = kLayouts[keyboard][orientation][cell];
  key.data = ascii(std::to_string(cell));
  const int columns = kGrid[orientation].c_n;
  const bool last_column = cell % columns == columns - 1;
  key.width = kStandard[orientation].width + (last_column ? kLastColumnExtra : 0);
  key.height = kStandard[orientation].height;
  if (const key_role* role = role_of(key.label)) {
    key.type = role->type;
    key.style = role->style;
    key.size = role->size[orientation];
    key.enable = role->enable;
    key.action = role->action;
  } else {
    key.type = key_type::unit;
    key.action = key_action::unit;
    key.style = u"btn_styleu";
    key.size = unit_label_size(keyboard, orientation, key.label);
    key.enable = 1;
  }
  return key;
}

}  // namespace

void document_class::fill_keyboard_tables() {
  mga_buttons_number.assign(mg_keyboard_num, {});
  mg_buttons_data.assign(mg_keyboard_num, {});
  mg_buttons_standard.assign(std::begin(kStandard), std::end(kStandard));
  for (int keyboard = 0; keyboard < mg_keyboard_num; ++keyboard) {
    for (int orientation : {kPortrait, kLandscape}) {
      mga_buttons_number[keyboard].push_back(kGrid[orientation]);
      std::vector<key_record> keys;
      keys.reserve(kCells);
      for (int cell = 0; cell < kCells; ++cell) keys.push_back(make_key(keyboard, orientation, cell));
      mg_buttons_data[keyboard].push_back(std::move(keys));
    }
  }
}

}  // namespace korvane
