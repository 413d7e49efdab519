// A touch on a colour swatch makes its theme the current one.
#include "core/document_class.h"
#include "core/number_text.h"

namespace korvane {

void document_class::process_color(const text& name, const text& label) {
  // The name is "btncolor_" + theme + "_" + row: the theme is the text
  // between the last "_" and the one before it.
  const size_t last = name.rfind(u'_');
  if (last == text::npos || last == 0) return;
  const size_t before = name.rfind(u'_', last - 1);
  if (before == text::npos) return;
  mg_bgcolor = text_int(name.substr(before + 1, last - before - 1));
  m_focus_after_build = name;  // the rebuilt scene keeps the focus on this swatch
  clear_screen2();
  init_app2();
}

}  // namespace korvane
