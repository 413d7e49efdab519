// Placeholder definitions of operations this folder has not built yet,
// so the tree links while the subsystems are written. Each one moves out
// of here when its real definition lands; the file goes when it is empty.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

void document_class::btn_Click(const tap_event& ev) { m_last_tap = ev; }
void document_class::process_button(const text& name, const text& label, int orientation) {}
int document_class::update_last_key() { return 0; }
text document_class::update_power_sign(const text& t) { return {}; }
void document_class::update_label() {}
void document_class::change_keyboard() {}
void document_class::update_buttons_view() {}
void document_class::disable_units(int kind) {}
void document_class::show_fraction(bool all_fields) {}
void document_class::clear_fraction() {}

}  // namespace korvane
