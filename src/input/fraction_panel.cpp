// The fraction entry panel: three fields, whole part, numerator and
// denominator, filled by the keypad's digits. Opening and closing keep the
// fields' texts in ma_mg_Coefficients, so a closed panel reopens as it was;
// screens/fraction_panel_view.cpp draws it.
#include "core/document_class.h"
#include "core/text_scan.h"
#include "input/fraction_fields.h"
#include "input/last_key.h"

namespace korvane {

void document_class::show_fraction(bool all_fields) {
  if (m_isfraction) {
    clear_fraction();
    mg_LastKey = update_last_key();
    return;
  }
  m_isfraction = true;
  mg_selected_index1 = 0;
  mg_selected_index2 = kNumerator;
  if (!all_fields) ma_mg_Coefficients[0][kWhole].clear();
  m_fraction_whole = all_fields;
  if (main_screen_built()) draw_fraction_panel();
}

void document_class::clear_fraction() {
  mg_selected_index2 = -1;
  // The texts live in ma_mg_Coefficients while the panel is open, so
  // removing the elements loses nothing; a field not shown keeps "".
  if (!m_fraction_whole) ma_mg_Coefficients[0][kWhole].clear();
  remove_fraction_panel();
  m_isfraction = false;
}

void document_class::field_select(const tap_event& ev) {
  event_scope event(*this);
  if (!mg_keyboard) button_show();
  // "fraction_" row "_" column
  const text& name = ev.name;
  const size_t bar = name.rfind(u'_');
  if (bar == text::npos || bar + 2 != name.size() || !is_digit(name[bar + 1])) return;
  const int column = name[bar + 1] - u'0';
  if (column > kDenominator) return;
  mg_selected_index1 = 0;
  mg_selected_index2 = column;
  update_frames();
}

}  // namespace korvane
