// The cost of one key: a tap through the handler with its redraw of the
// entry display, the toolbar and the key availability; backspace on an
// entry at the length limit, which respaces and re-reads the whole text;
// the availability rules alone; the redraw of a long result.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/document_class.h"
#include "input/last_key.h"
#include "platform/headless/headless_toolkit.h"
#include "temp_folder.h"

namespace korvane {
namespace {

std::filesystem::path bench_dir() {
  static const private_temp_folder dir;
  return dir.path();
}

struct keyed_app {
  headless_toolkit tk{bench_dir(), {u"Linux x86_64", u"en-US", 390, 844}};
  document_class app{tk};
  keyed_app() {
    app.enter_main_scene();
    tk.run_timers();
  }
  void tap(const text& label) {
    const int cell = app.keypad_cell_of(label, app.mg_current_keyboard);
    tk.tap(app.ma_btns[cell]);
  }
};

void BM_key_taps_7_plus_8_clear(benchmark::State& state) {
  keyed_app k;
  for (auto _ : state) {
    for (const char16_t* label : {u"7", u"+", u"8", u"C"}) k.tap(label);
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_key_taps_7_plus_8_clear);

void BM_backspace_at_the_length_limit(benchmark::State& state) {
  keyed_app k;
  text entry;
  while (entry.size() < 250) entry += u"12.5!′! × 3_1/4 + ";
  entry += u"(7";
  for (auto _ : state) {
    k.app.mg_text = entry;
    k.app.mg_LastKey = last_key::digit;
    k.tap(u"`");
  }
}
BENCHMARK(BM_backspace_at_the_length_limit);

// A tap that leaves a long result shown (a keyboard switch, say) redraws
// the entry display: its page, and its words for screen readers.
void BM_redraw_with_a_long_result(benchmark::State& state) {
  keyed_app k;
  k.app.mg_text =
      u"((9_4/9!sq.yd!^8+8_3/8!sq.yd!^7+7_2/14!sq.yd!^6+6_1/13!sq.yd!^5+5_5/12!sq.yd!^4+4_4/11!sq.yd!^3+"
      u"3_3/10!sq.yd!^2+2_2/9!sq.yd!+1_1/8)^2)^4";
  k.app.mg_LastKey = last_key::digit;
  k.tap(u"=");
  for (auto _ : state) k.app.refresh_main_screen();
  state.SetLabel(std::to_string(k.app.mg_text_webview.size()) + " code units of result markup");
}
BENCHMARK(BM_redraw_with_a_long_result);

void BM_key_availability(benchmark::State& state) {
  keyed_app k;
  k.tap(u"5");
  for (auto _ : state) k.app.update_buttons_view();
}
BENCHMARK(BM_key_availability);

}  // namespace
}  // namespace korvane
