// Which toolbar keys can be pressed: history, back, forward and undo act
// only when there is something for them to load; the two conversion keys
// show while a result with units offers them (mg_us_m).
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

bool document_class::back_available() const {
  const bool log_empty = mg_history.empty();
  if (mg_h_postion <= 0 && mg_history_count == 1) {
    // Back from the only record is worth it only once the entry differs.
    return !ma_mg_history.empty() && mg_text != ma_mg_history.front().mg_text;
  }
  return !(log_empty || (mg_h_postion == 1 && mg_is_solved) || mg_h_postion <= 0);
}

void document_class::update_conversion_keys() {
  const conversion_keys_state now{btn_us_m, btn_convert_circle, mg_us_m, mg_us_m && m_first_unit != 1};
  if (now == m_conversion_keys_written) return;
  offer_key(btn_us_m, now.us_metric_offered);
  offer_key(btn_convert_circle, now.convert_circle_offered);
  m_conversion_keys_written = now;
}

void document_class::update_toolbar() {
  const bool log_empty = mg_history.empty();
  platform.set_enabled(btn_history, !log_empty);
  platform.set_enabled(btn_back, back_available());
  platform.set_enabled(btn_forward, !log_empty && mg_h_postion < mg_history_count - 1);
  platform.set_enabled(btn_undo, !mg_undo.mg_text.empty());
  update_conversion_keys();
}

}  // namespace korvane
