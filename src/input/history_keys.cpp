// Stepping through the history, the history page, clearing it, and the
// one-step undo of "C".
#include "core/document_class.h"
#include "input/last_key.h"
#include "input/result_entry_text.h"

namespace korvane {

namespace {

// Whether a record's entry state describes a text that ended in what "="
// drops (an operator, a point, a power sign): the record's text lacks that
// ending, so its flags describe the dropped key rather than the text.
bool state_of_a_dropped_ending(const history& h) {
  return h.mg_LastKey == last_key::op || h.mg_LastKey == last_key::point || h.mg_LastKey == last_key::power ||
         h.mg_LastKey == last_key::unit_power;
}

}  // namespace

void document_class::take_undo_snapshot() {
  if (mg_equal || mg_LastKey == last_key::result) {
    // The expression just evaluated, with the entry state it had when "="
    // was pressed. It is the entry as keyed then rather than the newest
    // history record, which a failed evaluation does not add to and which
    // lacks a trailing operator that "=" dropped but the state still
    // describes ("3 +" with the code of an operator).
    mg_undo = entry_at_equals();
    if (mg_LastKey != last_key::result) {
      const size_t cut = result_sign_start(mg_text);
      mg_undo.mg_text = cut == text::npos ? mg_text : mg_text.substr(0, cut);
    }
  } else {
    mg_undo = capture_entry();
  }
}

void document_class::press_undo() {
  if (m_isfraction) show_fraction(false);
  if (mg_undo.mg_text.empty()) {
    // Nothing to undo: the entry keeps its placeholder.
    if (mg_text.empty()) mg_LastKey = update_last_key();
    return;
  }
  restore_entry(mg_undo);  // the angle mode is not part of an undo
  mg_undo = history{};
  mg_text2.clear();
  mg_result.clear();
}

void document_class::step_history(int direction) {
  if (m_isfraction) show_fraction(false);
  if (!mg_keyboard) button_show();
  if (direction < 0) {
    mg_h_postion = mg_h_postion > 0 ? mg_h_postion - 1 : 0;
  } else {
    mg_h_postion = mg_h_postion >= mg_history_count - 1 ? mg_history_count - 1 : mg_h_postion + 1;
  }
  // The toolbar offers these keys only when there is a record to load; a
  // position a damaged file left outside the list loads nothing.
  if (mg_h_postion >= 0 && mg_h_postion < static_cast<int>(ma_mg_history.size())) {
    const history& record = ma_mg_history[mg_h_postion];
    restore_entry(record);
    if (state_of_a_dropped_ending(record)) {
      // Worked out from the text instead, as after a deletion: "8^0 ×"
      // recorded as "8^0" is inside an exponent again, where no unit may
      // follow.
      mg_division = mg_power = false;
      derive_entry_flags();
    }
    mg_radians = record.mg_radians;
    mg_text2.clear();
    m_original_txt.clear();
    mg_result.clear();
    update_label();
  }
  mg_LastKey = update_last_key();
}

void document_class::toggle_history_page() {
  if (m_isfraction) show_fraction(false);
  if (mg_ishistory) {
    mg_ishistory = false;
    if (!mg_keyboard) button_show();
    return;
  }
  if (!mg_keyboard) button_show();
  mg_ishistory = true;
  show_results(mg_history.str(), 1);
}

void document_class::clear_history() {
  mg_history.clear();
  mg_h_postion = 0;
  mg_history_count = 0;
  ma_mg_history.clear();
  if (!mg_keyboard) button_show();
  mg_ishistory = false;
  // An empty entry keeps showing its placeholder.
  if (mg_text.empty()) mg_LastKey = update_last_key();
}

}  // namespace korvane
