// The one tap handler of the keypad, the toolbar and the fraction panel.
// The mode keys (angle unit, keyboard switch, US/Metric, convert circle)
// are handled here; every other key goes to process_button.
#include "core/document_class.h"
#include "input/last_key.h"

namespace korvane {

void document_class::btn_Click(const tap_event& ev) {
  // Every key has a name: a tap of none is rehearse_key_tap's.
  if (ev.name.empty()) return;
  event_scope event(*this);
  btn_RollOut(ev);  // the pressed look goes before the key acts

  // What the key does is decided here, once; the label stays for the text
  // a key writes.
  const key_action action = action_of(ev.name, mg_orientation);
  if (action == key_action::angle) {
    // The key shows the mode its tap switches to.
    mg_radians = !mg_radians;
    update_label();
    mg_is_solved = false;
    if (mg_LastKey == last_key::result) return_to_expression();
    return;
  }
  if (action == key_action::keyboard_switch) {
    change_keyboard();
    return;
  }
  if (action == key_action::us_metric) {
    clear_result_texts();
    reset_convert_cycle();
    m_show_sys = (m_show_sys + 1) % 2;
    convert2system(m_show_sys);
    update_show_hide_button();
    return;
  }
  if (action == key_action::convert_circle) {
    clear_result_texts();
    circle_conversion(m_show_sys);
    update_show_hide_button();
    return;
  }
  // The feet and inch keys may show their symbols; they act by name.
  text label = ev.label;
  if (label == u"″") label = u"in";
  if (label == u"′") label = u"ft";
  process_button(action, label);
}

void document_class::rehearse_key_tap() {
  btn_Click(tap_event{});
  press_entry_key(key_action::none, {}, {});
}

void document_class::change_keyboard() {
  mg_current_keyboard = (mg_current_keyboard + 1) % mg_keyboard_num;
  mg_current_type = mg_current_keyboard - 1 > 0 ? mg_current_keyboard - 1 : 0;
  // All keyboards share the grid, so the built keys are relabelled, not
  // rebuilt; the angle key's label follows the mode there.
  update_unit_labels();
}

}  // namespace korvane
