// The cost of one key: a tap through the handler with its redraw of the
// entry display, the toolbar and the key availability; backspace on an
// entry at the length limit, which respaces and re-reads the whole text;
// the availability rules alone.
#include <benchmark/benchmark.h>

#include <filesystem>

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

void BM_key_availability(benchmark::State& state) {
  keyed_app k;
  k.tap(u"5");
  for (auto _ : state) k.app.update_buttons_view();
}
BENCHMARK(BM_key_availability);

}  // namespace
}  // namespace korvane
