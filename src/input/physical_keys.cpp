// A physical keyboard, where the device has one: its keys tap the matching
// keypad key, and only while that key is enabled, so the entry stays as well
// formed as with taps on the screen. A key of another keyboard switches to
// it first.
#include "core/document_class.h"
#include "input/key_labels.h"

namespace korvane {

namespace {

// The keypad label of a key value as the browser names it; empty for a
// key the calculator does not take.
text keypad_label_of(const text& key) {
  if (is_digit_label(key) || is_one_of(key, {u".", u"+", u"-", u"^", u"(", u")", u"=", u"×", u"÷"}))
    return key;
  if (key == u"*") return u"×";
  // The foot and inch keys answer to their marks, typed or as symbols.
  if (key == u"'" || key == u"′") return u"ft";
  if (key == u"\"" || key == u"″") return u"in";
  if (key == u"/") return u"÷";
  if (key == u"Enter") return u"=";
  if (key == u"Backspace") return kBackspaceLabel;
  if (key == u"Escape") return u"C";
  return {};
}

}  // namespace

void document_class::press_physical_key(const text& key) {
  const text label = keypad_label_of(key);
  if (label.empty() || ma_btns.empty()) return;
  event_scope event(*this);
  // Typing on a shown result page brings the keypad back, as a tap on the
  // entry display does.
  if (!mg_keyboard) button_show();
  // Escape closes an open fraction panel, keeping its fields, as its own
  // key does.
  if (m_isfraction && key == u"Escape") {
    press_fraction_key();
    return;
  }
  // While the fraction panel is open, Backspace edits its fields with the
  // panel's own key; the keypad's is disabled then.
  if (m_isfraction && label == kBackspaceLabel) {
    tap_event ev;
    ev.id = m_fr_backspace;
    ev.name = u"m_fr_backspace";
    ev.label = label;
    btn_Click(ev);
    return;
  }
  // A key that lives on another keyboard ("^" on the units keyboards, a
  // foot on the area keyboard) brings that keyboard up, as a person would
  // switch to it, and acts there if the entry takes it.
  if (!m_isfraction) show_keyboard_with(label);
  tap_keypad_label(label);
}

void document_class::show_keyboard_with(const text& label) {
  if (keypad_cell_of(label, mg_current_keyboard) >= 0) return;
  for (int turns = 1; turns < mg_keyboard_num; ++turns) {
    if (keypad_cell_of(label, (mg_current_keyboard + turns) % mg_keyboard_num) < 0) continue;
    for (int i = 0; i < turns; ++i) change_keyboard();
    return;
  }
}

int document_class::keypad_cell_of(const text& label, int keyboard) const {
  if (keyboard < 0 || keyboard >= static_cast<int>(mg_buttons_data.size())) return -1;
  const auto& keys = mg_buttons_data[keyboard][mg_orientation];
  for (size_t cell = 0; cell < keys.size(); ++cell) {
    const key_record& key = keys[cell];
    const bool angle = key.type == key_type::angle && (label == u"rad" || label == u"deg");
    const bool foot = label == u"ft" && key.label == u"′";
    const bool inch = label == u"in" && key.label == u"″";
    if (key.label == label || angle || foot || inch) return static_cast<int>(cell);
  }
  return -1;
}

bool document_class::tap_keypad_label(const text& label) {
  const int cell = keypad_cell_of(label, mg_current_keyboard);
  if (cell < 0 || cell >= static_cast<int>(ma_btns.size())) return false;
  // Availability as the keys would show it now: within one event the
  // screen is refreshed only at its end.
  update_key_availability();
  const key_record& key = shown_key(cell);
  if (key.enable != 1 || !mg_keyboard) return false;
  tap_event ev;
  ev.id = ma_btns[cell];
  ev.name = key.label == u"u" ? text(u"u") : ascii(std::to_string(cell));
  ev.label = shown_key_label(cell);
  btn_Click(ev);
  return true;
}

}  // namespace korvane
