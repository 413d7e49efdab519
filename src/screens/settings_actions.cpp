// What the settings scene's tabs, OK and links do. The file is written on
// OK and on each tab; a tab rebuilds the scene for its page.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

void document_class::btn_aboutClick() {
  mg_settings = false;
  if (!ma_dropdowns.empty()) apply_dropdown(0);  // the language chosen so far
  save_dat();
  clear_screen2();
  init_app2();
}

void document_class::btn_settingsClick() {
  mg_settings = true;
  save_dat();
  clear_screen2();
  init_app2();
}

void document_class::btn_okClick() {
  apply_all_dropdowns();
  save_dat();
  clear_screen2();
  m_scene = 0;
  enter_main_scene();
}

void document_class::open_address(const text& url) { platform.open_url(url); }

void document_class::btn_termsClick() { open_address(message(7)); }
void document_class::m_HelpBtnClick() { open_address(message(0) + u"/en/support/"); }
void document_class::m_OtherBtnClick() { open_address(message(8)); }
void document_class::mb_app_versionClick() { open_address(message(8)); }

void document_class::btn_colorClick(const tap_event& ev) { process_color(ev.name, ev.label); }

}  // namespace korvane
