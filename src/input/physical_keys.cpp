// A physical keyboard, where the device has one: its keys tap the matching
// keypad key, and only while that key is enabled, so the entry stays as well
// formed as with taps on the screen.
#include "core/document_class.h"
#include "input/key_labels.h"
#include "platform/toolkit.h"

namespace korvane {

namespace {

// The keypad label of a key value as the browser names it; empty for a
// key the calculator does not take.
text keypad_label_of(const text& key) {
  if (is_digit_label(key) || is_one_of(key, {u".", u"+", u"-", u"^", u"(", u")", u"=", u"×", u"÷"}))
    return key;
  if (key == u"*") return u"×";
  if (key == u"/") return u"÷";
  if (key == u"Enter") return u"=";
  if (key == u"Backspace") return kBackspaceLabel;
  if (key == u"Escape") return u"C";
  return {};
}

// Whether a key answers to a label: its own label, the angle key by the
// mode it shows, the foot and inch keys by name whichever symbol they show.
bool shows_label(const key_record& key, const text& shown, const text& label) {
  if (key.label == label) return true;
  if (key.type == key_type::angle) return shown == label;
  if (key.type == key_type::unit) {
    return (label == u"ft" && key.label == u"′") || (label == u"in" && key.label == u"″");
  }
  return false;
}

}  // namespace

void document_class::listen_to_physical_keys() {
  platform.on_key([this](const text& key) { press_physical_key(key); });
}

void document_class::press_physical_key(const text& key) {
  const text label = keypad_label_of(key);
  if (label.empty() || ma_btns.empty()) return;
  // Typing on a shown result page brings the keypad back, as a tap on the
  // entry display does.
  if (!mg_keyboard) button_show();
  tap_keypad_label(label);
}

bool document_class::tap_keypad_label(const text& label) {
  const int cells = std::min<int>(m_row * m_col, static_cast<int>(ma_btns.size()));
  for (int cell = 0; cell < cells; ++cell) {
    const key_record& key = shown_key(cell);
    if (!shows_label(key, shown_key_label(cell), label)) continue;
    if (key.enable != 1 || !mg_keyboard) return false;
    tap_event ev;
    ev.id = ma_btns[cell];
    ev.name = key.label == u"u" ? text(u"u") : ascii(std::to_string(cell));
    ev.label = label;
    btn_Click(ev);
    return true;
  }
  return false;
}

}  // namespace korvane
