// Reading the keyboard tables for the keypad that is shown, and the feet and
// inch labels that follow the symbol setting.
#include "core/document_class.h"

namespace korvane {

namespace {

// Cells of the foot and inch keys on keyboards 0 and 1, by orientation.
constexpr int kFootCell[2] = {25, 25};
constexpr int kInchCell[2] = {30, 35};
// Rows of the inch and the foot in the length table of the unit catalogue.
constexpr int kInchRow = 3;
constexpr int kFootRow = 5;

}  // namespace

const key_record& document_class::shown_key(int cell) const {
  return mg_buttons_data[mg_current_keyboard][mg_orientation][cell];
}

text document_class::shown_key_label(int cell) const {
  const text& label = shown_key(cell).label;
  if (label == u"u") return u"7";
  if (label == u"rad" && mg_radians) return u"deg";
  return label;
}

void document_class::read_keypad_grid_size() {
  const keypad_grid& grid = mga_buttons_number[mg_current_keyboard][mg_orientation];
  m_row = grid.r_n;
  m_col = grid.c_n;
}

void document_class::update_keyboardLabels() {
  const bool symbols = mg_prime_symbol == 0;
  const text foot = symbols ? u"′" : u"ft";
  const text inch = symbols ? u"″" : u"in";
  for (int keyboard : {0, 1}) {
    for (int orientation : {0, 1}) {
      mg_buttons_data[keyboard][orientation][kFootCell[orientation]].label = foot;
      mg_buttons_data[keyboard][orientation][kInchCell[orientation]].label = inch;
    }
  }
  // The marks the keys write and the symbols after result values follow.
  mga_units[0][kInchRow].short2 = inch;
  mga_units[0][kFootRow].short2 = foot;
  ma_unit_names.clear();
}

}  // namespace korvane
