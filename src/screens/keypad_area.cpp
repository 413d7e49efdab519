// The keypad area shows either the keypad or the result page with its
// bottom bar of three keys: e-mail, show keypad and, in history mode,
// clear history.
#include "core/document_class.h"
#include "platform/toolkit.h"
#include "screens/pictogram_names.h"

namespace korvane {

namespace {

constexpr int kGap = 2;

}  // namespace

void document_class::show_hide() {
  if (mg_keyboard) {
    platform.detach_view(result_webview_view);
    mg_ishistory = false;
  } else {
    platform.attach_view(result_webview_view, result_viewport());
  }
  for (size_t cell = 0; cell < ma_btns.size(); ++cell) {
    const bool has_label = !shown_key(static_cast<int>(cell)).label.empty();
    platform.set_visible(ma_btns[cell], mg_keyboard && has_label);
  }
  update_show_hide_button();
}

void document_class::button_show() {
  mg_keyboard = true;
  show_hide();
}

void document_class::button_hide() {
  mg_keyboard = false;
  show_hide();
}

void document_class::btn_ClickShowHide() {
  event_scope event(*this);
  mg_keyboard = !mg_keyboard;
  show_hide();
}

void document_class::update_show_hide_button() {
  if (btn_show_hide == 0) return;  // the main screen is not built
  if (m_state_only) return;        // nothing reads it
  // A conversion or an evaluation may have changed what the toolbar offers.
  update_conversion_keys();
  const layout_row& bar = main_row(6);
  bottom_bar_state now{btn_show_hide, btn_email, btn_clearhistory, mg_keyboard, mg_ishistory, {}};
  if (mg_keyboard) {
    now.place = {mg_LEFT, m_keypad_top - bar.height, mg_screen_width, bar.height};
  } else {
    // Right of the e-mail key, on the bottom edge; narrower in history mode
    // to leave room for the clear-history key.
    const int x = mg_LEFT + bar.width + kGap;
    const int width =
        mg_ishistory ? mg_screen_width - 2 * (bar.width + kGap) : mg_screen_width - bar.width - kGap;
    now.place = {x, mg_TOP + mg_screen_height - bar.height, width, bar.height};
  }
  // Most evaluations leave the bar as it was.
  if (!(now == m_bottom_bar_written)) {
    const pictogram icon = mg_keyboard ? pictogram::hide : pictogram::show;
    platform.set_label(btn_show_hide, mg_keyboard ? u"6" : u"5");
    platform.set_icon(btn_show_hide, icon);
    platform.set_accessible_name(btn_show_hide, accessible_name_of(icon));
    platform.set_place(btn_show_hide, now.place);
    if (mg_keyboard) {
      for (element_id id : {btn_show_hide, btn_email, btn_clearhistory}) offer_key(id, false);
    } else {
      for (element_id id : {btn_show_hide, btn_email}) offer_key(id, true);
      offer_key(btn_clearhistory, mg_ishistory);
    }
    m_bottom_bar_written = now;
  }
  if (!mg_keyboard) show_results(mg_ishistory ? mg_history.str() : mg_result, 0);
}

}  // namespace korvane
