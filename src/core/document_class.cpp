// Creation of the calculator, entering the main scene, and the lifecycle.
#include "core/document_class.h"

#include <cmath>

#include "core/device_facts.h"
#include "platform/toolkit.h"

namespace korvane {

document_class::document_class(toolkit& tk) : platform(tk) {
  // 1. Empty tables of the right shape.
  ma_mg_Coefficients.assign(1, std::vector<text>(3));

  // 2.–3. The data tables, then the fragment column used for all output.
  fill_unit_tables();
  fill_layout_tables();
  fill_keyboard_tables();
  fill_fragment_table();
  fill_message_table();
  fill_theme_table();
  mg_resFormat = 2;

  // 4.–6. Device facts from the operating-system description.
  const text os = platform.os_description();
  mg_device = device_kind(os);
  if (mg_device == 0) {
    const phone_model model = phone_model_of(os);
    mgDevice = model.identifier;
    mg_number = model.number;
  }
  mg_os_version = os_major_version(os);

  // 7.–8. Language; English devices round fractions to 1/8 by default.
  mg_language = language_index(platform.language_code());
  if (mg_language == 1) mg_RF_max = 3;

  // 9. Stored settings override everything detected above.
  load_dat();
  platform.on_file_changed([this] { take_stored_history(); });
}

document_class::~document_class() {
  // The toolkit outlives the calculator: nothing it keeps may call into it
  // afterwards, neither a handler, nor a timer, nor a screen element's tap.
  platform.on_activate(nullptr);
  platform.on_exit(nullptr);
  platform.on_resize(nullptr);
  platform.on_key(nullptr);
  platform.on_clipboard(nullptr, nullptr);
  platform.on_file_changed(nullptr);
  *m_alive = false;
  remove_screen_elements();
}

void document_class::after(int ms, std::function<void()> fn) {
  platform.set_timeout(ms, [alive = std::weak_ptr<bool>(m_alive), fn = std::move(fn)] {
    if (const auto live = alive.lock(); live && *live) fn();
  });
}

namespace {

int power_of_ten(int exponent) {
  int value = 1;
  for (int i = 0; i < exponent; ++i) value *= 10;
  return value;
}

// Denominator of fraction rounding by its settings index. Index 4 is
// twelfths, the carpenter's step, not tenths.
int fraction_rounding_denominator(int index) {
  static const int kDenominators[] = {0, 2, 4, 8, 12, 16, 32, 64, 128, 256};
  if (index <= 0) return 0;
  if (index > 9) return 1;
  return kDenominators[index];
}

}  // namespace

void document_class::enter_main_scene() {
  // Steps 1 and 3 (single touch points, anchoring the unscaled surface at
  // its top-left corner) belong to the platform's page. The wait for the
  // surface looks again every 100 ms on a timer rather than blocking; the
  // extra 25 ms first pause of other devices only gave the surface time to
  // attach, which this look covers.
  if (!platform.surface_attached()) {
    after(100, [this] { enter_main_scene(); });
    return;
  }

  // 4. Screen size and orientation.
  if (platform.screen_width() > 0) mg_screen_width = platform.screen_width();
  if (platform.screen_height() > 0) mg_screen_height = platform.screen_height();
  mg_orientation = mg_screen_width > mg_screen_height ? 1 : 0;

  // 5. Rounding constants. Decimal places above 9 do not fit 32 bits; they
  // are held at 10^9 so rounding still has a defined scale.
  mg_round = power_of_ten(mg_decimal_max);
  mg_DP_round = power_of_ten(mg_DP_max < 0 ? 0 : (mg_DP_max > 9 ? 9 : mg_DP_max));
  mg_RF_round = fraction_rounding_denominator(mg_RF_max);

  // 6. Reset of the result state; the entry and its flags are kept.
  m_isfraction = mg_isfraction;
  m_minus = u"-";
  m_original_txt.clear();
  m_parts.clear();
  m_res_fr.clear();
  m_res_dec.clear();
  m_res_round_fr.clear();
  m_res_round_dec.clear();
  reset_page_frame();
  ma_array0.clear();
  ma_units_circle.clear();
  m_first_click = true;
  m_show_sys = -1;
  m_max_unit = -1;
  m_first_unit = 1;
  m_show_fraction = true;
  read_keypad_grid_size();
  mg_done = false;
  mg_ishistory = false;
  mg_is_solved = false;

  // 7. Feet and inch labels and marks follow the symbol setting.
  update_keyboardLabels();
  update_history_units();

  // 8.–9. First layout.
  const double stamp = platform.now_ms();
  mga_stack.push_back(stamp);
  request_first_layout(stamp);
}

void document_class::request_first_layout(double stamp) {
  if (processResize(stamp) <= 0) {
    after(50, [this, stamp] { request_first_layout(stamp); });
    return;
  }
  mg_resizing = false;
  if (!mga_stack.empty()) mga_stack.erase(mga_stack.begin());
}

void document_class::onAppActivate() {
  if (!platform.has_resize_handler()) platform.on_resize([this] { handleResize(); });
}

void document_class::onAppExit() {
  if (platform.has_resize_handler()) platform.on_resize(nullptr);
  save_dat();
}

}  // namespace korvane
