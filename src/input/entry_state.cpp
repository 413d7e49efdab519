// Capturing and restoring the entry state: the history records, the undo
// snapshot, the copies "=" keeps and the history keys all go through here.
#include "core/entry_state.h"

namespace korvane {

history document_class::capture_entry() const {
  history h;
  h.mg_text = mg_text;
  h.mg_radians = mg_radians;
  h.mg_LastKey = mg_LastKey;
  h.mg_left = mg_left;
  for (const entry_flag& f : kEntryFlags) h.*f.record = this->*f.live;
  return h;
}

history document_class::entry_at_equals() const {
  history h;
  h.mg_text = mg_text0;
  h.mg_radians = mg_radians;
  h.mg_LastKey = mg_LastKey0;
  h.mg_left = mg_left0;
  for (const entry_flag& f : kEntryFlags) h.*f.record = this->*f.at_equals;
  return h;
}

void document_class::keep_entry_at_equals() {
  mg_text0 = mg_text;
  mg_LastKey0 = mg_LastKey;
  mg_left0 = mg_left;
  for (const entry_flag& f : kEntryFlags) this->*f.at_equals = this->*f.live;
}

void document_class::restore_entry(const history& h) {
  mg_text = h.mg_text;
  mg_LastKey = h.mg_LastKey;
  mg_left = h.mg_left;
  for (const entry_flag& f : kEntryFlags) this->*f.live = h.*f.record;
}

}  // namespace korvane
