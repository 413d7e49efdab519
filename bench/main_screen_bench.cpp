// The cost of laying the main screen out: a full rebuild on a turn of the
// device, and relabelling the built keypad on a keyboard change.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/document_class.h"
#include "platform/headless/headless_toolkit.h"
#include "temp_folder.h"

namespace korvane {
namespace {

std::filesystem::path bench_dir() {
  static const private_temp_folder dir;
  return dir.path();
}

void BM_rotation_rebuild(benchmark::State& state) {
  headless_toolkit tk(bench_dir(), {u"Linux x86_64", u"en-US", 390, 844});
  document_class app(tk);
  app.enter_main_scene();
  bool sideways = false;
  for (auto _ : state) {
    sideways = !sideways;
    tk.resize(sideways ? 844 : 390, sideways ? 390 : 844);
    tk.run_timers();
  }
  benchmark::DoNotOptimize(app.ma_btns.data());
}
BENCHMARK(BM_rotation_rebuild);

void BM_keyboard_relabel(benchmark::State& state) {
  headless_toolkit tk(bench_dir(), {u"Linux x86_64", u"en-US", 390, 844});
  document_class app(tk);
  app.enter_main_scene();
  for (auto _ : state) {
    app.mg_current_keyboard = (app.mg_current_keyboard + 1) % 3;
    app.update_unit_labels();
  }
}
BENCHMARK(BM_keyboard_relabel);

}  // namespace
}  // namespace korvane
