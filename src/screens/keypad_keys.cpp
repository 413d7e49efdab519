// The built keypad keys brought to the records of the shown keyboard: their
// labels, their looks, the angle key's label and whether each key can be
// pressed. The input side decides what the keys are; this shows it.
#include "core/document_class.h"
#include "platform/toolkit.h"
#include "screens/key_looks.h"
#include "screens/pictogram_names.h"

namespace korvane {

void document_class::update_unit_labels() {
  const int cells = std::min<int>(m_row * m_col, static_cast<int>(ma_btns.size()));
  for (int cell = 0; cell < cells; ++cell) {
    platform.set_label(ma_btns[cell], shown_key_label(cell));
  }
  update_btn_labels();
}

void document_class::update_btn_labels() {
  const int cells = std::min<int>(m_row * m_col, static_cast<int>(ma_btns.size()));
  for (int cell = 0; cell < cells; ++cell) {
    const key_record& key = shown_key(cell);
    const key_look look =
        key_look_of(key.style, mg_orientation, current_theme().bgcolor, mg_disabledtextcolor);
    text_style style;
    style.font = look.font;
    style.size = recalculate(key.size, 2, false);
    style.color = look.label_color;
    style.disabled_color = look.disabled_color;
    const element_id id = ma_btns[cell];
    platform.set_style(id, style);
    platform.set_face(id, look.face);
    platform.set_icon(id, look.icon);
    platform.set_accessible_name(
        id, look.icon != pictogram::none ? accessible_name_of(look.icon) : key_accessible_name(cell));
  }
}

void document_class::update_label() {
  const int cells = std::min<int>(m_row * m_col, static_cast<int>(ma_btns.size()));
  for (int cell = 0; cell < cells; ++cell) {
    if (shown_key(cell).type == key_type::angle) {
      platform.set_label(ma_btns[cell], shown_key_label(cell));
      platform.set_accessible_name(ma_btns[cell], key_accessible_name(cell));
    }
  }
  if (m_radian != 0) platform.set_label(m_radian, mg_radians ? u"RAD" : u"");
}

void document_class::show_key_availability() {
  const auto& keys = mg_buttons_data[mg_current_keyboard][mg_orientation];
  const size_t cells = std::min(keys.size(), ma_btns.size());
  for (size_t cell = 0; cell < cells; ++cell) {
    // A cell without a label stays an empty, inert place.
    platform.set_enabled(ma_btns[cell], keys[cell].enable == 1 && !keys[cell].label.empty());
  }
}

}  // namespace korvane
