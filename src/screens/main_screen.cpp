// Building the main screen: backgrounds, the toolbar in the display area,
// the entry display, the keypad of the current keyboard and, while the
// keypad is hidden, the result page with its bottom bar. The screen is
// built whole after every change of size or orientation and on every entry
// into the main scene; the entry and the fraction panel survive in
// mg_equation and mg_isfraction.
//
// screens/ is the one layer that handles screen elements, HTML views and
// the physical keyboard: the other subsystems say what the screen is to show
// through the operations defined in this folder (keypad_keys.cpp,
// fraction_panel_view.cpp, load_page, open_address), so the toolkit can
// change under them. Storage and lifecycle stay with store/ and core/.
#include "core/document_class.h"
#include "input/last_key.h"
#include "platform/toolkit.h"
#include "screens/key_geometry.h"
#include "screens/key_looks.h"
#include "screens/pictogram_names.h"
#include "screens/text_styles.h"

namespace korvane {

namespace {

constexpr int kGap = 2;
constexpr char16_t kBottomBarFace[] = u"0xD3D3CB";
constexpr char16_t kBottomBarGlyph[] = u"0x252525";

}  // namespace

const layout_row& document_class::main_row(int k) const { return mgla_scene[0][mg_orientation][k]; }

rect document_class::entry_viewport() const {
  const layout_row& r = main_row(0);
  return {mg_LEFT + 10, r.y + 1, mg_screen_width - 20, r.height};
}

rect document_class::result_viewport() const {
  const int keypad_height = (mg_btn0_height + kGap) * m_row;
  return {mg_LEFT, m_keypad_top + 1, mg_screen_width, keypad_height - kGap - main_row(6).height};
}

element_id document_class::add_screen_button(const text& name, const text& label, pictogram icon,
                                             const rect& place, const text& face, const text_style& style) {
  button_spec spec;
  spec.name = name;
  spec.label = label;
  spec.icon = icon;
  spec.accessible_name = accessible_name_of(icon);
  spec.place = place;
  spec.face_color = face;
  spec.style = style;
  return platform.add_button(spec);
}

void document_class::refresh_main_screen() {
  if (m_scene != 0 || !main_screen_built()) return;
  show_text();
  update_toolbar();
  update_buttons_view();
}

void document_class::offer_key(element_id id, bool offered) {
  platform.set_visible(id, offered);
  platform.set_enabled(id, offered);
}

void document_class::init_app(bool firstBuild) {
  // The keypad's size comes first: the backgrounds end where it begins.
  read_keypad_grid_size();
  const key_cell& standard = mg_buttons_standard[mg_orientation];
  m_btn0_width = recalculate(standard.width, 1, true);
  mg_btn0_height = recalculate(standard.height, 0, true);
  m_keypad_top = mg_TOP + mg_screen_height - (mg_btn0_height + kGap) * m_row;

  build_main_backgrounds();
  build_toolbar();
  build_bottom_bar();
  if (firstBuild) create_html_views();

  // A shown result (ma_array0 and the result texts) survives the rebuild;
  // the evaluator's scratch values start afresh.
  ma_data.clear();
  ma_array1.clear();
  ma_array2.clear();
  ma_parentheses.clear();
  ml_fraction1 = fraction{};
  ml_fraction2 = fraction{};

  update_header_font();
  platform.attach_view(m_text_webview_view, entry_viewport());

  update_screen();
  refresh_main_screen();

  mg_done = true;
  if (!platform.has_activate_handler()) platform.on_activate([this] { onAppActivate(); });
  if (!platform.has_exit_handler()) platform.on_exit([this] { onAppExit(); });
  platform.on_key([this](const text& key) { press_physical_key(key); });
  tell_unsaved_history();
  platform.on_clipboard([this] { return copied_text(); }, [this](const text& t) { paste_text(t); });
  platform.set_language(language_tag());
  // Back from the settings scene, the focus returns to the key that opened it.
  if (m_focus_opener) {
    m_focus_opener = false;
    platform.focus(btn_info);
  }
}

void document_class::build_main_backgrounds() {
  const color_theme& theme = current_theme();
  const int display_height = m_keypad_top - mg_TOP;
  const int keypad_height = mg_TOP + mg_screen_height - m_keypad_top;
  ma_backgrounds = {
      platform.add_rectangle({0, 0, m_full_width, m_full_height}, theme.bgcolor),
      platform.add_rectangle({mg_LEFT, mg_TOP, mg_screen_width, mg_screen_height}, mg_bg_color),
      platform.add_rectangle({mg_LEFT, mg_TOP, mg_screen_width, display_height}, theme.screencolor),
      // Behind the keys: the gaps between them show the theme colour.
      platform.add_rectangle({mg_LEFT, m_keypad_top, mg_screen_width, keypad_height}, theme.bgcolor),
  };
}

void document_class::build_toolbar() {
  const color_theme& theme = current_theme();
  const text& face = theme.screencolor;
  auto on_tap = [this](element_id id) {
    platform.on_tap(id, [this](const tap_event& ev) { btn_Click(ev); });
  };
  // History, back, forward and undo grey out while disabled; the others
  // never do.
  auto toolbar_glyph = [&](const text& font, int size) {
    return label_style(font, size, theme.textcolor, theme.disabledtextcolor);
  };
  auto fixed_glyph = [&](const text& font, int size) {
    return label_style(font, size, theme.textcolor, theme.textcolor);
  };

  const layout_row& info = main_row(2);
  text_style info_style = fixed_glyph(u"Helvetica", info.font);
  btn_info = add_screen_button(u"btn_info", message(3), pictogram::none,
                               {info.x, info.y, info.width, info.height}, face, info_style);
  on_tap(btn_info);

  const layout_row& back = main_row(4);
  btn_back = add_screen_button(u"btn_back", u"3", pictogram::back, {back.x, back.y, back.width, back.height},
                               face, toolbar_glyph(u"Webdings", back.font));
  btn_forward = add_screen_button(u"btn_forward", u"4", pictogram::forward,
                                  {back.x + 2 * back.width, back.y, back.width, back.height}, face,
                                  toolbar_glyph(u"Webdings", back.font));
  const layout_row& undo = main_row(5);
  btn_undo = add_screen_button(u"btn_undo", u"O", pictogram::undo, {undo.x, undo.y, undo.width, undo.height},
                               face, toolbar_glyph(u"Wingdings 3", back.font));
  const layout_row& history = main_row(3);
  btn_history = add_screen_button(u"btn_history", u":", pictogram::history,
                                  {history.x, history.y, history.width, history.height}, face,
                                  toolbar_glyph(u"MS Reference Specialty", history.font));
  for (element_id id : {btn_back, btn_forward, btn_undo, btn_history}) on_tap(id);

  // The convert circle stands left of US/Metric and comes first, so that
  // the keyboard reaches them in reading order.
  const layout_row& convert = main_row(9);
  btn_convert_circle =
      add_screen_button(u"btn_convert_circle", u"8", pictogram::convert_circle,
                        {convert.x - 2 * convert.width, convert.y, convert.width, convert.height}, face,
                        fixed_glyph(u"Webdings", convert.font - recalculate(2, 2, false)));
  text_style us_style = fixed_glyph(u"Wingdings 3", convert.font);
  us_style.align = u"left";
  btn_us_m = add_screen_button(u"btn_us_m", u"F", pictogram::us_metric,
                               {convert.x, convert.y, convert.width, convert.height}, face, us_style);
  on_tap(btn_us_m);
  on_tap(btn_convert_circle);

  const layout_row& indicator = main_row(1);
  field_spec radian;
  radian.name = u"m_radian";
  radian.place = {indicator.x, indicator.y, indicator.width, indicator.height};
  radian.style = fixed_glyph(u"Helvetica", info.font);
  radian.style.align = u"left";
  m_radian = platform.add_field(radian);
}

void document_class::build_bottom_bar() {
  const layout_row& bar = main_row(6);
  const int bottom = mg_TOP + mg_screen_height - bar.height;
  text_style email_style = label_style(u"Wingdings", bar.font, kBottomBarGlyph, mg_disabledtextcolor);
  email_style.bold = true;
  btn_email = add_screen_button(u"email", u"*", pictogram::email, {mg_LEFT, bottom, bar.width, bar.height},
                                kBottomBarFace, email_style);
  platform.on_tap(btn_email, [this](const tap_event&) { btn_emailClick(); });
  platform.on_touch_end(btn_email, [this](const tap_event& ev) { btn_emailRollOut(ev); });

  btn_show_hide = add_screen_button(
      u"show_hide", u"6", pictogram::hide, {mg_LEFT, m_keypad_top - bar.height, mg_screen_width, bar.height},
      kBottomBarFace, label_style(u"Webdings", mgl_style0_size, kBottomBarGlyph, mg_disabledtextcolor));
  platform.on_tap(btn_show_hide, [this](const tap_event&) { btn_ClickShowHide(); });
  platform.on_touch_end(btn_show_hide, [this](const tap_event& ev) { btn_ShowHideRollOut(ev); });

  text_style clear_style =
      label_style(u"Wingdings 2", mgl_btns_clear_size, kBottomBarGlyph, mg_disabledtextcolor);
  clear_style.bold = true;
  btn_clearhistory = add_screen_button(u"btn_clearhistory", u"3", pictogram::clear_history,
                                       {mg_LEFT + mg_screen_width - bar.width, bottom, bar.width, bar.height},
                                       kBottomBarFace, clear_style);
  platform.on_tap(btn_clearhistory, [this](const tap_event& ev) { btn_Click(ev); });
  platform.on_touch_end(btn_clearhistory, [this](const tap_event& ev) { btn_RollOut(ev); });
}

void document_class::create_html_views() {
  // Views of an earlier visit were detached when the scene was left; they
  // go now, so visits do not pile views up.
  platform.remove(m_text_webview_view);
  platform.remove(result_webview_view);
  m_text_webview_view = platform.add_html_view(u"m_text_webview");
  result_webview_view = platform.add_html_view(u"result_webview");
}

void document_class::load_page(element_id view, const text& page) {
  if (view != 0) platform.load_html(view, page);
}

void document_class::build_keypad() {
  const int cells = m_row * m_col;
  ma_btns.assign(cells, 0);
  key_grid grid;
  grid.left = mg_LEFT;
  grid.top = m_keypad_top + kGap;
  grid.cell_width = m_btn0_width;
  grid.cell_height = mg_btn0_height;
  grid.columns = m_col;
  grid.right_edge = mg_LEFT + mg_screen_width;
  for (int row = 0; row < m_row; ++row) {
    for (int column = 0; column < m_col; ++column) {
      const int cell = m_col * row + column;
      const key_record& key = shown_key(cell);
      button_spec spec;
      spec.name = key.label == u"u" ? text(u"u") : ascii(std::to_string(cell));
      spec.place =
          key_box(grid, row, column, recalculate(key.width, 1, true), recalculate(key.height, 0, true));
      spec.turned = key_look_of(key.style, mg_orientation, {}, {}).turned;
      spec.visible = mg_keyboard && !key.label.empty();
      spec.enabled = !key.label.empty();
      const element_id id = platform.add_button(spec);
      platform.on_tap(id, [this](const tap_event& ev) { btn_Click(ev); });
      platform.on_touch_end(id, [this](const tap_event& ev) { btn_RollOut(ev); });
      ma_btns[cell] = id;
    }
  }
}

void document_class::update_screen() {
  // Toolbar: the conversion keys only while a result with units offers
  // them; history, back, forward and undo wait for update_toolbar.
  update_conversion_keys();
  for (element_id id : {btn_history, btn_back, btn_forward, btn_undo}) platform.set_enabled(id, false);
  platform.set_label(m_radian, mg_radians ? u"RAD" : u"");

  // Bottom bar, as for a shown keypad; update_show_hide_button corrects it.
  for (element_id id : {btn_email, btn_show_hide, btn_clearhistory}) offer_key(id, !mg_keyboard);
  m_bottom_bar_written = {};

  build_keypad();
  update_unit_labels();

  platform.attach_view(m_text_webview_view, entry_viewport());
  if (!mg_keyboard) platform.attach_view(result_webview_view, result_viewport());
  update_show_hide_button();

  platform.on_tap(m_text_webview_view, [this](const tap_event&) {
    event_scope event(*this);
    if (!mg_keyboard) button_show();
  });
  mg_text = mg_equation;

  // The fraction panel closed with the old screen; it opens again on the
  // new one, in the mode it had.
  if (mg_isfraction) {
    if (mg_LastKey == last_key::digit) {
      show_fraction(false);
    } else {
      mg_LastKey = last_key::panel;
      show_fraction(true);
    }
  }
}

}  // namespace korvane
