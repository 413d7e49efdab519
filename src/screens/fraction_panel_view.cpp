// The fraction panel on screen: its white cover over the upper keypad rows,
// its four keys, the three fields drawn as a written mixed number and the
// frames that mark the selected field. What the panel holds and which field
// is selected is input state (input/fraction_panel.cpp); this draws it.
#include "core/document_class.h"
#include "input/fraction_fields.h"
#include "platform/toolkit.h"

namespace korvane {

namespace {

constexpr char16_t kWhite[] = u"0xffffff";

// Moves each edge out by `by`, so the centre stays put: {10, 10, 20, 20} grown by 3 becomes {7, 7,
// 26, 26}.
rect grown(const rect& r, int by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

const char16_t* const kFieldNames[] = {u"Whole number", u"Numerator", u"Denominator"};

}  // namespace

void document_class::remove_fraction_panel() {
  // Held as pointers so that the members themselves are zeroed below. A zero id is how
  // name_fraction_field, update_field_text and update_frames tell that a field is not on screen.
  std::vector<element_id*> drawn = {&ma_line,        &m_fr_ce, &m_fr_c,
                                    &m_fr_backspace, &m_fr_ok, &m_fraction_panel};
  for (int column = 0; column < 3; ++column) {
    drawn.push_back(&ma_fraction_fields[column]);
    drawn.push_back(&ma_Rect[column]);
    drawn.push_back(&ma_Rect_fill[column]);
  }
  for (element_id* id : drawn) {
    platform.remove(*id);
    *id = 0;
  }
  // The backings of the four keys have no members of their own; this list is the one record of
  // their ids, so it must be emptied together with them.
  for (element_id id : ma_fraction_shapes) platform.remove(id);
  ma_fraction_shapes.clear();
  // The focus goes back to the key that opened the panel.
  const int cells = std::min<int>(m_row * m_col, static_cast<int>(ma_btns.size()));
  for (int cell = 0; cell < cells; ++cell) {
    if (shown_key(cell).type == key_type::fraction) platform.focus(ma_btns[cell]);
  }
}

void document_class::name_fraction_field(int column) {
  // Its role, what it holds and whether the digits go into it.
  const element_id id = ma_fraction_fields[column];
  // Column 0 has no element while the panel shows a plain fraction without a whole number.
  if (id == 0) return;
  text name = kFieldNames[column];
  // The name is built afresh on each call, so a field that loses the selection also loses the
  // suffix: "Numerator 3, selected" becomes "Numerator 3".
  if (!ma_mg_Coefficients[0][column].empty()) name += u" " + ma_mg_Coefficients[0][column];
  if (column == mg_selected_index2) name += u", selected";
  platform.set_accessible_name(id, name);
}

int document_class::update_field0_font(int length) {
  // The row's font is already scaled to the screen, so only the extra 6 goes through recalculate.
  // From the eighth character on the text shrinks by a scaled 2 to gain room.
  const int size = main_row(8).font + recalculate(6, 2, false);
  return length <= 7 ? size : size - recalculate(2, 2, false);
}

int document_class::update_field1_font(int length) { return update_field0_font(length); }

void document_class::update_field_text(int column) {
  const element_id id = ma_fraction_fields[column];
  if (id == 0) return;
  const text& value = ma_mg_Coefficients[0][column];
  const int length = static_cast<int>(value.size());
  text_style style;
  style.font = u"Helvetica";
  style.size = column == kWhole ? update_field0_font(length) : update_field1_font(length);
  style.color = style.disabled_color = current_theme().textcolor3;
  // A right-aligned whole number stands close to the fraction beside it, while the parts are
  // centred over and under the bar.
  style.align = column == kWhole ? u"right" : u"center";
  platform.set_style(id, style);
  platform.set_label(id, value);
  // The accessible name contains the value, so it has to follow every change of the label.
  name_fraction_field(column);
}

void document_class::update_frames() {
  for (int column = 0; column < 3; ++column) {
    if (ma_Rect[column] == 0) continue;
    // The fill reaches 1 pixel past the field and the frame 1 + thickness, so exactly `thickness`
    // stays visible. Unscaled, the selected field's frame reaches 5 pixels out and the others' 3.
    const int thickness = recalculate(column == mg_selected_index2 ? 4 : 2, 2, false);
    platform.set_place(ma_Rect[column], grown(ma_field_places[column], 1 + thickness));
    // A moved selection changes the spoken name as well as the frame.
    name_fraction_field(column);
  }
}

// Builds from back to front: cover, keys, bar, then frame, fill and button of each field. The
// places stored in ma_field_places are what update_frames later measures from, so it depends on
// this having run.
void document_class::draw_fraction_panel() {
  const color_theme& theme = current_theme();
  const bool portrait = mg_orientation == 0;
  // The second argument picks the scale: 1 for horizontal lengths, 0 for vertical ones, 2 for
  // fonts and line thickness.
  auto dx = [this](int v) { return recalculate(v, 1, true); };
  auto dy = [this](int v) { return recalculate(v, 0, true); };
  auto font = [this](int v) { return recalculate(v, 2, false); };

  // Over the upper four rows; sideways only from column 4 on, so that the
  // digits of columns 1 to 3 stay free.
  rect panel;
  // Sideways the cover starts after four cells and their 2-pixel gaps: with cells 62 wide, 4 * 64
  // = 256 pixels from the left edge.
  panel.x = portrait ? mg_LEFT : mg_LEFT + 4 * (m_btn0_width + 2);
  panel.y = m_keypad_top;
  panel.width = mg_LEFT + mg_screen_width - panel.x;
  panel.height = 4 * (mg_btn0_height + 2);
  m_fraction_panel = platform.add_rectangle(panel, kWhite);

  const layout_row& key_row = main_row(3);
  auto add_key = [&](const text& name, const text& label, pictogram icon, int x, int y, int size,
                     const text& face_font) {
    // Added before its key and 2 pixels larger on each side, this rectangle shows as the key's
    // outline.
    ma_fraction_shapes.push_back(
        platform.add_rectangle(grown({x, y, key_row.width, key_row.height}, 2), theme.disabledtextcolor));
    button_spec spec;
    spec.name = name;
    spec.label = label;
    spec.icon = icon;
    // The backspace label is a character of a symbol font, which would mean nothing when read
    // aloud.
    spec.accessible_name = icon == pictogram::backspace ? text(u"Backspace") : label;
    spec.place = {x, y, key_row.width, key_row.height};
    spec.face_color = kWhite;
    spec.style.font = face_font;
    spec.style.size = size;
    spec.style.color = spec.style.disabled_color = theme.textcolor2;
    const element_id id = platform.add_button(spec);
    // The handlers outlive this call, so they capture only `this` and none of the locals that
    // add_key itself refers to.
    platform.on_tap(id, [this](const tap_event& ev) { btn_Click(ev); });
    platform.on_touch_end(id, [this](const tap_event& ev) { btn_RollOut(ev); });
    return id;
  };
  const int left = panel.x + dx(5);
  // 50 is the key's design width of 45 plus the same margin of 5 that the left keys have.
  const int right = mg_LEFT + mg_screen_width - dx(50);
  const int top = panel.y + dy(5);
  const int bottom = panel.y + panel.height - dy(5) - key_row.height;
  const int label_size = key_row.font - font(6);
  m_fr_ce = add_key(u"m_fr_ce", u"CE", pictogram::none, left, top, label_size, u"Helvetica");
  m_fr_c = add_key(u"m_fr_c", u"C", pictogram::none, left, bottom, label_size, u"Helvetica");
  m_fr_backspace = add_key(u"m_fr_backspace", kBackspaceLabel, pictogram::backspace, right, top,
                           key_row.font + font(2), u"Wingdings 3");
  m_fr_ok = add_key(u"m_fr_ok", u"OK", pictogram::none, right, bottom, label_size, u"Helvetica");

  // The fields, drawn like a written mixed number.
  const layout_row& field_row = main_row(8);
  const int w = field_row.width;
  const int h = field_row.height;
  // Filled in even when the whole number is not drawn, because both parts of the fraction take
  // their height on screen from it.
  rect& whole = ma_field_places[kWhole];
  whole = {field_row.x, panel.y + static_cast<int>(h * (portrait ? 1.8 : 2.5)), w, h};
  const int part_width = w + dx(4);
  const int part_height = portrait ? h : h - dy(4);
  int part_x = whole.x + w + dx(12);
  // Without a whole number the parts move into the free room: centred upright, one field width
  // into the cover sideways.
  if (!m_fraction_whole) part_x = portrait ? mg_LEFT + (mg_screen_width - part_width) / 2 : panel.x + w;
  // Upright at design size, with the panel top as 0: the whole number starts at 72, the numerator
  // covers 45 to 85 and the denominator starts at 100. The bar at 91 then clears even a selected
  // field's frame, which reaches 5 pixels out.
  ma_field_places[kNumerator] = {part_x, whole.y - (whole.height / 2 + dy(portrait ? 7 : 5)), part_width,
                                 part_height};
  ma_field_places[kDenominator] = {part_x, whole.y + whole.height / 2 + dy(portrait ? 8 : 6), part_width,
                                   part_height};
  const rect& denominator = ma_field_places[kDenominator];
  const int bar_y = denominator.y - dy(9);
  ma_line =
      platform.add_line(part_x - dx(2), bar_y, part_x + part_width + dx(2), bar_y, font(2), theme.textcolor2);

  for (int column = m_fraction_whole ? kWhole : kNumerator; column <= kDenominator; ++column) {
    const rect& place = ma_field_places[column];
    ma_Rect[column] = platform.add_rectangle(grown(place, 3), theme.btnovercolor);
    ma_Rect_fill[column] = platform.add_rectangle(grown(place, 1), theme.btncolor);
    button_spec spec;
    spec.name = u"fraction_0_" + text(1, static_cast<char16_t>(u'0' + column));
    spec.accessible_name = kFieldNames[column];
    spec.place = place;
    spec.face_color = theme.btncolor;
    ma_fraction_fields[column] = platform.add_button(spec);
    platform.on_tap(ma_fraction_fields[column], [this](const tap_event& ev) { field_select(ev); });
    // Needs the id stored just above; with a zero id it would return without setting style or
    // label.
    update_field_text(column);
  }
  // All frames were added at the unselected size; this widens the selected one.
  update_frames();
  // The selection can lie outside the three fields; then no field takes the focus and the array is
  // not indexed.
  if (mg_selected_index2 >= 0 && mg_selected_index2 <= kDenominator) {
    platform.focus(ma_fraction_fields[mg_selected_index2]);
  }
}

}  // namespace korvane
