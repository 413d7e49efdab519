// Taps arbitrary key sequences on the upright main screen, each byte one
// key of the shown keyboard or of the toolbar, as a person could tap them
// (disabled keys do not react). Findings: a crash, a hang, a sanitizer
// report, or an entry state that the keypad promises never to reach: open
// parentheses below zero, an entry far past the length limit, or an entry
// being keyed that holds " = ".
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/document_class.h"
#include "core/text_scan.h"
#include "platform/headless/headless_toolkit.h"

namespace {

constexpr const char16_t* kToolbar[] = {
    u"btn_back",  u"btn_forward",        u"btn_undo",         u"btn_history",  u"btn_us_m",
    u"show_hide", u"btn_convert_circle", u"btn_clearhistory", u"m_fr_ok",      u"m_fr_c",
    u"m_fr_ce",   u"m_fr_backspace",     u"fraction_0_0",     u"fraction_0_1", u"fraction_0_2"};

std::filesystem::path storage() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "korvane-fuzz-keys";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  std::filesystem::remove(storage() / "korvane_dat.txt");
  headless_toolkit tk(storage());
  document_class app(tk);
  app.enter_main_scene();
  tk.run_timers();
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    const size_t toolbar_keys = sizeof(kToolbar) / sizeof(kToolbar[0]);
    element_id id = 0;
    if (b < 40 && b < app.ma_btns.size()) {
      id = app.ma_btns[b];
    } else if (b >= 40 && b - 40u < toolbar_keys) {
      if (const headless_element* e = tk.find_by_name(kToolbar[b - 40])) id = e->id;
    } else if (b == 0xFF) {
      tk.resize(app.mg_orientation == 0 ? 844 : 390, app.mg_orientation == 0 ? 390 : 844);
      tk.run_timers();
    }
    if (id != 0) tk.tap(id);
    if (app.mg_left < 0) std::abort();
    if (app.mg_text.size() > 300) std::abort();
    if (!app.mg_equal && app.mg_LastKey != 10 && contains(app.mg_text, u" = ")) std::abort();
  }
  return 0;
}
