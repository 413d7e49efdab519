// What the settings scene's tabs, OK and links do. The file is written on
// OK and on each tab; a tab rebuilds the scene for its page.
#include "core/document_class.h"
#include "platform/toolkit.h"

namespace korvane {

void document_class::btn_aboutClick() {
  mg_settings = false;
  m_focus_after_build = u"btn_about";
  if (!ma_dropdowns.empty()) apply_dropdown(0);  // the language chosen so far
  save_dat();
  clear_screen2();
  init_app2();
}

void document_class::btn_settingsClick() {
  mg_settings = true;
  m_focus_after_build = u"btn_settings";
  save_dat();
  clear_screen2();
  init_app2();
}

void document_class::btn_okClick() {
  apply_all_dropdowns();
  save_dat();
  clear_screen2();
  m_scene = 0;
  m_focus_opener = true;
  enter_main_scene();
}

void document_class::leave_settings_unchanged() {
  // Every choice went into the state the moment it was made; leaving
  // without them puts back what the scene found, then saves that.
  const settings_choice& was = m_settings_on_entry;
  mg_language = was.language;
  mg_DP_max = was.decimal_places;
  mg_RF_max = was.fraction_rounding;
  mg_unit_system = was.unit_system;
  mg_fraction_decimal = was.fraction_decimal;
  mg_prime_symbol = was.prime_symbol;
  mg_bgcolor = was.theme;
  update_keyboardLabels();
  save_dat();
  clear_screen2();
  m_scene = 0;
  m_focus_opener = true;
  enter_main_scene();
}

void document_class::settings_key(const text& key) {
  if (key != u"Escape") return;
  // Escape closes an open list first (the list keeps its choice so far).
  for (element_id id : ma_dropdowns) {
    if (platform.list_open(id)) {
      platform.close_list(id);
      return;
    }
  }
  leave_settings_unchanged();
}

void document_class::open_address(const text& url) { platform.open_url(url); }

void document_class::btn_termsClick() { open_address(message(7)); }
void document_class::m_HelpBtnClick() { open_address(message(0) + u"/en/support/"); }
void document_class::m_OtherBtnClick() { open_address(message(8)); }
void document_class::mb_app_versionClick() { open_address(message(8)); }

void document_class::btn_colorClick(const tap_event& ev) { process_color(ev.name, ev.label); }

}  // namespace korvane
