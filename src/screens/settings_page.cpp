// The Settings page: six labelled drop-downs, each with an indicator that
// points down while its list is closed and up while it is open, the
// Appearance caption and the colour swatches. A choice is written into the
// calculator state the moment the selection changes.
#include <algorithm>

#include "core/document_class.h"
#include "core/number_text.h"
#include "platform/toolkit.h"
#include "screens/text_styles.h"

namespace korvane {

namespace {

constexpr int kSymbolsList = 5;
constexpr int kThemes = 7;
constexpr char16_t kCurrentSwatch[] = u"0xFF6FCD";
constexpr char16_t kOtherSwatch[] = u"0xB7B7B7";

// The six drop-downs, in the order they are built: the catalogue row of the
// label, the layout rows of the label, the list and the indicator anchor,
// the field the choice goes into and the list rows shown upright and
// sideways.
struct setting_row {
  const char16_t* name;
  int message_row;
  int label_row, list_row, anchor_row;
  std::vector<list_item> document_class::*items;
  int document_class::*field;
  int rows[2];
};

const setting_row kSettings[] = {
    {u"btn_language", 4, 4, 4, 12, &document_class::mg_lang_data, &document_class::mg_language, {16, 7}},
    {u"btn_DecimalPlaces", 13, 10, 8, 13, &document_class::mg_dp_data, &document_class::mg_DP_max, {9, 9}},
    {u"btn_RoundFraction", 14, 9, 9, 14, &document_class::mg_rf_data, &document_class::mg_RF_max, {10, 9}},
    {u"btn_SysFormat", 15, 18, 18, 15, &document_class::mg_sys_data, &document_class::mg_unit_system, {4, 4}},
    {u"btn_FDFormat",
     16,
     19,
     19,
     16,
     &document_class::mg_fraction_decimal_data,
     &document_class::mg_fraction_decimal,
     {4, 4}},
    {u"btn_SymbolFormat",
     17,
     20,
     20,
     17,
     &document_class::mg_symbol_data,
     &document_class::mg_prime_symbol,
     {2, 2}},
};

}  // namespace

void document_class::build_settings_page() {
  const color_theme& theme = current_theme();
  const int font = settings_row(4).font;
  const bool portrait = mg_orientation == 0;
  const int down = recalculate(25, 0, true);
  const int w8 = recalculate(8, 1, true);
  const int w4 = recalculate(4, 1, true);
  const int h6 = recalculate(6, 0, true);

  // Built in the order they stand on the screen, row by row, so that the
  // keyboard's tab order is the reading order; each keeps its index.
  constexpr int kCount = static_cast<int>(std::size(kSettings));
  int order[kCount];
  for (int which = 0; which < kCount; ++which) order[which] = which;
  std::stable_sort(order, order + kCount, [this](int a, int b) {
    const layout_row& ra = settings_row(kSettings[a].list_row);
    const layout_row& rb = settings_row(kSettings[b].list_row);
    return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
  });
  ma_dropdowns.assign(kCount, 0);
  ma_closed_indicators.assign(kCount, 0);
  ma_open_indicators.assign(kCount, 0);
  ma_indicator_taps.assign(kCount, 0);
  for (const int which : order) {
    const setting_row& s = kSettings[which];
    const layout_row& label_row = settings_row(s.label_row);
    field_spec label;
    label.name = text(s.name) + u"_label";
    label.place = {portrait ? 0 : label_row.x, label_row.y, portrait ? mg_screen_width : label_row.width,
                   label_row.height};
    label.value = message(s.message_row);
    label.style = plain_style(theme.textcolor2, font);
    const element_id caption_id = keep_in_scene2(platform.add_field(label));

    const layout_row& list_row = settings_row(s.list_row);
    dropdown_spec list;
    list.name = s.name;
    list.place = {list_row.x, list_row.y + down, list_row.width, list_row.height};
    list.items = this->*s.items;
    list.selected = -1;
    const text value = ascii(std::to_string(this->*s.field));
    for (size_t i = 0; i < list.items.size(); ++i) {
      if (list.items[i].data == value) list.selected = static_cast<int>(i);
    }
    list.visible_rows = s.rows[mg_orientation];
    list.face_color = theme.btncolor;
    list.border_color = theme.bgcolor;
    list.border = 2;
    list.style = plain_style(theme.textcolor2, font);
    list.labelled_by = caption_id;
    const element_id id = keep_in_scene2(platform.add_dropdown(list));
    ma_dropdowns[which] = id;
    platform.on_list_open(id, [this, which](const tap_event&) { dropdown_opened(which); });
    platform.on_list_change(id, [this, which](const tap_event&) { apply_dropdown(which); });
    platform.on_list_close(id, [this, which](const tap_event&) { dropdown_closed(which); });

    // Indicators at the anchor: down while closed (a tap opens the list),
    // up while open.
    const layout_row& anchor = settings_row(s.anchor_row);
    const int ax = anchor.x;
    const int ay = anchor.y;
    ma_closed_indicators[which] =
        keep_in_scene2(platform.add_triangle(ax, ay, ax + w8, ay, ax + w4, ay + h6, theme.bgcolor));
    const element_id open_indicator =
        keep_in_scene2(platform.add_triangle(ax, ay + h6, ax + w4, ay, ax + w8, ay + h6, theme.bgcolor));
    platform.set_visible(open_indicator, false);
    ma_open_indicators[which] = open_indicator;
    field_spec tap_area;
    tap_area.name = text(s.name) + u"_indicator";
    tap_area.place = {ax, ay, w8, h6};
    const element_id tap_id = keep_in_scene2(platform.add_field(tap_area));
    platform.on_tap(tap_id, [this, which](const tap_event&) { platform.open_list(ma_dropdowns[which]); });
    ma_indicator_taps[which] = tap_id;
  }

  // The Appearance caption, over the swatches.
  const layout_row& caption_row = settings_row(4);
  const layout_row& swatch_row = settings_row(5);
  field_spec caption;
  caption.name = u"appearance";
  caption.place = {mg_LEFT, swatch_row.y - caption_row.height, mg_screen_width, caption_row.height};
  caption.value = message(11);
  caption.style = plain_style(theme.bgcolor, caption_row.font);
  m_caption = keep_in_scene2(platform.add_field(caption));

  // Seven swatches spread evenly over the usable width.
  const int w = swatch_row.width;
  const int gap = (mg_screen_width - kThemes * w) / 8 - 4;
  for (int k = 0; k < kThemes; ++k) {
    button_spec swatch;
    swatch.name = u"btncolor_" + ascii(std::to_string(k)) + u"_0";
    swatch.place = {mg_LEFT + gap + 4 + k * (w + 4 + gap), swatch_row.y, w, swatch_row.height};
    swatch.face_color = k < static_cast<int>(mga_color.size()) ? mga_color[k].bgcolor : theme.bgcolor;
    swatch.border_color = k == mg_bgcolor ? kCurrentSwatch : kOtherSwatch;
    swatch.border = 2;
    swatch.pressed_border_color = kCurrentSwatch;
    swatch.pressed_border = 3;
    swatch.accessible_name = theme_name(k) + (k == mg_bgcolor ? u" theme, selected" : u" theme");
    const element_id id = keep_in_scene2(platform.add_button(swatch));
    platform.on_touch_begin(id, [this](const tap_event& ev) { btn_colorClick(ev); });
    ma_btn_colors.push_back(id);
  }
}

void document_class::apply_dropdown(int which) {
  const setting_row& s = kSettings[which];
  const int index = platform.selected_index(ma_dropdowns[which]);
  const std::vector<list_item>& items = this->*s.items;
  if (index < 0 || index >= static_cast<int>(items.size())) return;  // nothing chosen: the field stays
  this->*s.field = text_int(items[index].data);
  if (which == kSymbolsList) update_keyboardLabels();
}

void document_class::show_settings_choices(bool shown) {
  platform.set_visible(m_caption, shown);
  for (element_id id : ma_btn_colors) offer_key(id, shown);
  offer_key(btn_ok, shown);
}

void document_class::dropdown_opened(int which) {
  platform.set_visible(ma_closed_indicators[which], false);
  platform.set_visible(ma_indicator_taps[which], false);
  platform.set_visible(ma_open_indicators[which], true);
  show_settings_choices(false);
}

void document_class::dropdown_closed(int which) {
  show_settings_choices(true);
  platform.set_visible(ma_open_indicators[which], false);
  platform.set_visible(ma_closed_indicators[which], true);
  platform.set_visible(ma_indicator_taps[which], true);
  apply_dropdown(which);
}

void document_class::apply_all_dropdowns() {
  for (int which = 0; which < static_cast<int>(ma_dropdowns.size()); ++which) apply_dropdown(which);
}

}  // namespace korvane
