// Relabelling the built keypad from the records of the shown keyboard.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

void document_class::update_unit_labels() {
  const int cells = std::min<int>(m_row * m_col, static_cast<int>(ma_btns.size()));
  for (int cell = 0; cell < cells; ++cell) {
    platform.set_label(ma_btns[cell], shown_key_label(cell));
  }
  update_btn_labels();
}

}  // namespace korvane
