// A history the storage would not keep: said once per visit, where the
// user looks, so the loss is never silent.
#include "core/document_class.h"

namespace korvane {

namespace {
constexpr text_view kUnsavedHistory = u"ERROR: THE HISTORY COULD NOT BE SAVED";
}  // namespace

void document_class::tell_unsaved_history() {
  if (!m_unsaved_notice_due || m_scene != 0 || !main_screen_built()) return;
  m_unsaved_notice_due = false;
  m_unsaved_told = true;
  show_results(text(kUnsavedHistory), 1);
  announce(text(kUnsavedHistory));
}

}  // namespace korvane
