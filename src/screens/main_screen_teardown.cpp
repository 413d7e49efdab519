// Tearing the main screen down before a rebuild or a change of scene, and
// the touch-end handlers of its keys.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

bool document_class::main_screen_built() const { return btn_info != 0 || !ma_btns.empty(); }

void document_class::clear_screen(bool detachViews) {
  if (m_isfraction) clear_fraction();
  for (element_id id : ma_btns) platform.remove(id);
  ma_btns.clear();
  if (detachViews) platform.detach_view(m_text_webview_view);
  for (element_id* id : {&btn_us_m, &btn_convert_circle, &btn_info, &btn_history, &btn_undo, &btn_back,
                         &btn_forward, &m_radian, &btn_show_hide, &btn_email, &btn_clearhistory}) {
    platform.remove(*id);
    *id = 0;
  }
  if (!mg_keyboard && detachViews) platform.detach_view(result_webview_view);
  // The next build draws its own backgrounds.
  for (element_id id : ma_backgrounds) platform.remove(id);
  ma_backgrounds.clear();
}

void document_class::remove_screen_elements() {
  if (m_fraction_panel != 0) remove_fraction_panel();
  clear_screen(true);
  clear_screen2();
  for (element_id* view : {&m_text_webview_view, &result_webview_view}) {
    platform.remove(*view);
    *view = 0;
  }
}

void document_class::btn_RollOut(const tap_event& ev) { platform.release(ev.id); }
void document_class::btn_ShowHideRollOut(const tap_event& ev) { platform.release(ev.id); }
void document_class::btn_emailRollOut(const tap_event& ev) { platform.release(ev.id); }

}  // namespace korvane
