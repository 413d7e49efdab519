// The settings scene: a toolbar of two tabs over the Settings page (six
// drop-downs and the colour swatches) or the About page (version, links,
// legal notice), with OK on both. The scene is built whole for the page,
// orientation, language and theme, and torn down whole on every change;
// every choice lives in the calculator state, so a rebuild loses nothing.
#include <algorithm>
#include <iterator>

#include "core/document_class.h"
#include "platform/toolkit.h"
#include "screens/text_styles.h"

namespace korvane {

namespace {

constexpr char16_t kWhite[] = u"0xffffff";
constexpr int kGreek = 11;
constexpr char16_t kVersionText[] = u"KORVANE<br>Version " KORVANE_VERSION;

}  // namespace

const layout_row& document_class::settings_row(int k) const { return mgla_scene[1][mg_orientation][k]; }

element_id document_class::keep_in_scene2(element_id id) {
  ma_scene2.push_back(id);
  return id;
}

void document_class::btn_infoClick() {
  // The entry goes back to its expression and waits in mg_equation.
  if (mg_text.size() >= 3 && mg_text.compare(mg_text.size() - 3, 3, u" = ") == 0) {
    mg_text.erase(mg_text.size() - 3);
  }
  mg_LastKey = update_last_key();
  mg_text2.clear();
  m_original_txt.clear();
  mg_result.clear();
  mg_equal = false;
  m_settings_on_entry = {mg_language,         mg_DP_max,       mg_RF_max, mg_unit_system,
                         mg_fraction_decimal, mg_prime_symbol, mg_bgcolor};
  m_focus_after_build.clear();
  resize_elements2();
  clear_screen(true);
  mg_equation = mg_text;
  m_scene = 1;
  enter_settings_scene();
}

void document_class::enter_settings_scene() {
  resize_elements2();
  init_app2();
}

void document_class::init_app2() {
  const color_theme& theme = current_theme();
  fill_settings_options();

  // Background and the toolbar band, the top margin included.
  const layout_row& bar = settings_row(6);
  keep_in_scene2(platform.add_rectangle({0, 0, m_full_width, m_full_height}, kWhite));
  keep_in_scene2(platform.add_rectangle({0, 0, m_full_width, mg_TOP + bar.height}, theme.bgcolor));

  // Tabs: About on the left half, Settings on the right. The current page's
  // tab is filled, the other framed.
  const int half = bar.width / 2;
  int tab_font = bar.font;
  if (mg_language == kGreek && mg_orientation == 0) tab_font -= recalculate(2, 2, false);
  auto add_tab = [&](const text& name, const text& label, int x, bool current) {
    button_spec tab;
    tab.name = name;
    tab.label = label;
    tab.place = {x, bar.y, half, bar.height};
    tab.face_color = current ? theme.bgcolor : theme.btncolor;
    tab.style = plain_style(current ? theme.btncolor : theme.bgcolor, tab_font);
    if (!current) {
      tab.border_color = theme.bgcolor;
      tab.border = 2;
    }
    return keep_in_scene2(platform.add_button(tab));
  };
  const element_id about = add_tab(u"btn_about", message(12), bar.x, !mg_settings);
  const element_id settings = add_tab(u"btn_settings", message(3), bar.x + half, mg_settings);
  platform.on_tap(about, [this](const tap_event&) { btn_aboutClick(); });
  platform.on_tap(settings, [this](const tap_event&) { btn_settingsClick(); });

  if (mg_settings) {
    build_settings_page();
  } else {
    build_about_page();
  }
  build_ok_button();

  platform.set_language(language_tag());
  platform.on_key([this](const text& key) { settings_key(key); });
  // The focus comes into the scene on the current page's tab, and after a
  // rebuild stays on the tab or swatch that caused it.
  element_id focused = mg_settings ? settings : about;
  if (m_focus_after_build == u"btn_about") focused = about;
  if (m_focus_after_build == u"btn_settings") focused = settings;
  // A swatch's name is "btncolor_" + theme + "_0".
  const text swatch = u"btncolor_";
  if (m_focus_after_build.compare(0, swatch.size(), swatch) == 0 &&
      m_focus_after_build.size() > swatch.size()) {
    const size_t k = m_focus_after_build[swatch.size()] - u'0';
    if (k < ma_btn_colors.size()) focused = ma_btn_colors[k];
  }
  m_focus_after_build.clear();
  platform.focus(focused);
}

void document_class::build_about_page() {
  const color_theme& theme = current_theme();
  const bool portrait = mg_orientation == 0;

  // The band along the bottom edge with the legal notice on it.
  const layout_row& legal = settings_row(0);
  const int band_y = mg_TOP + mg_screen_height - legal.height - recalculate(portrait ? 10 : 3, 0, true);
  keep_in_scene2(platform.add_rectangle(
      {0, band_y, m_full_width, mg_TOP + legal.height + recalculate(50, 0, true)}, theme.bgcolor));
  field_spec notice;
  notice.name = u"legal_notice";
  notice.place = {legal.x, legal.y, legal.width, legal.height};
  notice.value = message(6);
  notice.rich = true;
  notice.style = plain_style(theme.btncolor, legal.font);
  keep_in_scene2(platform.add_field(notice));

  // The version text; a tap opens the maker's site in the user's language.
  const layout_row& version_row = settings_row(11);
  field_spec version;
  version.name = u"mb_app_version";
  version.place = {version_row.x, version_row.y, version_row.width, version_row.height};
  version.value = kVersionText;
  version.rich = true;
  version.style = plain_style(theme.bgcolor, version_row.font);
  const element_id version_id = keep_in_scene2(platform.add_field(version));
  platform.on_tap(version_id, [this](const tap_event&) { mb_app_versionClick(); });

  struct link {
    const char16_t* name;
    int row;
    int message_row;
    void (document_class::*click)();
  };
  link links[] = {
      {u"btn_terms", 1, 5, &document_class::btn_termsClick},
      {u"m_HelpBtn", 2, 9, &document_class::m_HelpBtnClick},
      {u"m_OtherBtn", 7, 10, &document_class::m_OtherBtnClick},
  };
  // Built top to bottom, the keyboard's reading order.
  std::stable_sort(std::begin(links), std::end(links), [this](const link& a, const link& b) {
    return settings_row(a.row).y < settings_row(b.row).y;
  });
  for (const link& l : links) {
    const layout_row& r = settings_row(l.row);
    const element_id id = keep_in_scene2(
        add_framed_button(l.name, message(l.message_row), {r.x, r.y, r.width, r.height}, r.font));
    const auto click = l.click;
    platform.on_tap(id, [this, click](const tap_event&) { (this->*click)(); });
    platform.on_touch_end(id, [this](const tap_event& ev) { platform.release(ev.id); });
  }
}

element_id document_class::add_framed_button(const text& name, const text& label, const rect& place,
                                             int font) {
  const color_theme& theme = current_theme();
  button_spec spec;
  spec.name = name;
  spec.label = label;
  spec.place = place;
  spec.face_color = theme.btncolor;
  spec.style = plain_style(theme.textcolor2, font);
  spec.border_color = theme.bgcolor;
  spec.border = 2;
  spec.pressed_border_color = theme.btnovercolor;
  spec.pressed_border = 2;
  return platform.add_button(spec);
}

void document_class::build_ok_button() {
  const layout_row& r = settings_row(3);
  int gap = recalculate(10, 1, true);
  if (!mg_settings) gap = recalculate(mg_orientation == 0 ? 70 : 60, 0, true);
  const rect place{mg_LEFT + (mg_screen_width - r.width) / 2, mg_TOP + mg_screen_height - gap - r.height,
                   r.width, r.height};
  btn_ok = keep_in_scene2(add_framed_button(u"btn_ok", u"OK", place, r.font));
  platform.on_tap(btn_ok, [this](const tap_event&) { btn_okClick(); });
}

void document_class::clear_screen2() {
  // An open list closes first, which also runs its closing steps.
  for (element_id id : ma_dropdowns) {
    if (platform.list_open(id)) platform.close_list(id);
  }
  for (element_id id : ma_scene2) platform.remove(id);
  ma_scene2.clear();
  ma_dropdowns.clear();
  ma_closed_indicators.clear();
  ma_indicator_taps.clear();
  ma_open_indicators.clear();
  ma_btn_colors.clear();
  m_caption = 0;
  btn_ok = 0;
}

}  // namespace korvane
