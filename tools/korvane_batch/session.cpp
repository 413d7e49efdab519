#include "session.h"

#include <random>

#include "json.h"
#include "present/plain_text.h"

namespace korvane::batch {

namespace {

std::filesystem::path fresh_storage_dir() {
  std::random_device rd;
  std::error_code ignored;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto dir = std::filesystem::temp_directory_path(ignored) /
                     ("korvane-batch-" + std::to_string(rd()) + std::to_string(rd()));
    if (std::filesystem::create_directory(dir, ignored)) return dir;
  }
  throw std::runtime_error("cannot create a storage directory");
}

// Open parentheses as the keypad counts them: every "(" (also those of
// "√(", "sin(", ...) opens one, every ")" closes one.
int open_parentheses(const text& entry) {
  int open = 0;
  for (char16_t c : entry) {
    if (c == u'(') ++open;
    if (c == u')') --open;
  }
  return open > 0 ? open : 0;
}

}  // namespace

session::session(const settings& s) : storage_(fresh_storage_dir()) {
  headless_device device;
  device.language_code = u"en-US";
  toolkit_ = std::make_unique<headless_toolkit>(storage_, device);
  app_ = std::make_unique<document_class>(*toolkit_);
  document_class& a = *app_;
  a.mg_RF_max = s.fraction_rounding;
  a.mg_DP_max = s.decimal_places;
  a.mg_unit_system = s.unit_system;
  a.mg_fraction_decimal = s.output_format;
  a.mg_prime_symbol = s.symbols;
  a.mg_radians = s.radians;
  // Entering the main scene derives the rounding constants and brings the
  // feet and inch marks to the symbol setting; its layout may finish on a
  // timer.
  a.enter_main_scene();
  toolkit_->run_timers(1000);
}

session::~session() {
  app_.reset();
  toolkit_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(storage_, ignored);
}

void session::keep_state_only() { app_->m_state_only = true; }

void session::evaluate(const text& entry) {
  document_class& a = *app_;
  // A freshly keyed entry: nothing of the previous result stays in view.
  a.mg_text2.clear();
  a.m_original_txt.clear();
  a.mg_result.clear();
  a.mg_text_webview.clear();
  a.mg_is_solved = false;
  history keyed;  // every flag clear
  keyed.mg_text = entry;
  keyed.mg_left = open_parentheses(entry);
  a.restore_entry(keyed);
  a.mg_LastKey = a.update_last_key();
  // Only the state is read afterwards, never the headless screen, so the
  // redraw that follows the "=" key's tap (entry display, its spoken words,
  // key availability) is left out: it changes nothing that a line reports
  // or that the next line's evaluation reads.
  a.press_equals();
}

void add_state_fields(json_object& out, const document_class& a) {
  out.add("shown", plain_text_of_page(a.mg_text_webview))
      .add("page", plain_text_of_page(a.mg_result))
      .add("webview", a.mg_text_webview)
      .add("result", a.mg_result)
      .add("value", a.mg_value)
      .add("unit_kind", a.mg_result_type)
      .add("system", a.m_show_sys)
      .add_bool("exact", a.m_show_fraction);
}

}  // namespace korvane::batch
