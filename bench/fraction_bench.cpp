// The calculator core's hot paths: every evaluation reduces, adds and
// multiplies fractions, reads decimals and writes number texts. And the
// settings file, read at start and written at exit: a full one, and a
// damaged one of 10 MB, which must cost passes over it, not their square.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/document_class.h"
#include "core/number_text.h"
#include "platform/headless/headless_toolkit.h"
#include "temp_folder.h"

namespace korvane {
namespace {

const std::filesystem::path& calc_dir() {
  static const private_temp_folder dir;
  return dir.path();
}

// One calculator for all benchmarks, started on an empty storage directory.
document_class& calculator() {
  static headless_toolkit tk(calc_dir());
  static document_class calc(tk);
  return calc;
}

void BM_reduce(benchmark::State& state) {
  auto& calc = calculator();
  for (auto _ : state) {
    fraction f{1234567890.0, 9876543210.0};
    benchmark::DoNotOptimize(calc.reduce(f));
  }
}
BENCHMARK(BM_reduce);

void BM_summa(benchmark::State& state) {
  auto& calc = calculator();
  const fraction a{5, 12};
  const fraction b{7, 18};
  for (auto _ : state) benchmark::DoNotOptimize(calc.summa(a, b, true));
}
BENCHMARK(BM_summa);

void BM_subtraction(benchmark::State& state) {
  auto& calc = calculator();
  const fraction a{127, 50};
  const fraction b{3, 8};
  for (auto _ : state) benchmark::DoNotOptimize(calc.subtraction(a, b, true));
}
BENCHMARK(BM_subtraction);

void BM_multiplication(benchmark::State& state) {
  auto& calc = calculator();
  const fraction a{22, 7};
  const fraction b{49, 66};
  for (auto _ : state) benchmark::DoNotOptimize(calc.multiplication(a, b, true));
}
BENCHMARK(BM_multiplication);

void BM_division(benchmark::State& state) {
  auto& calc = calculator();
  const fraction a{2, 3};
  const fraction b{-4, 9};
  for (auto _ : state) benchmark::DoNotOptimize(calc.division(a, b, true));
}
BENCHMARK(BM_division);

void BM_convert_decimal(benchmark::State& state) {
  auto& calc = calculator();
  const text inputs[] = {u"2.54", u"35277.778", u"1.5e-7", u"0.3048"};
  const text& input = inputs[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(calc.convert_decimal(input));
  state.SetLabel(to_utf8(input));
}
BENCHMARK(BM_convert_decimal)->DenseRange(0, 3);

void BM_convert_fraction(benchmark::State& state) {
  auto& calc = calculator();
  const fraction f{22, 7};
  for (auto _ : state) benchmark::DoNotOptimize(calc.convert_fraction(f));
}
BENCHMARK(BM_convert_fraction);

void BM_number_text(benchmark::State& state) {
  const double inputs[] = {127, 2.54, 0.1 + 0.2, 1.0 / 3.0, 1.5e-7, 1.5e21};
  const double x = inputs[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(number_text(x));
  state.SetLabel(to_utf8(number_text(x)));
}
BENCHMARK(BM_number_text)->DenseRange(0, 5);

void BM_exponent_text(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(exponent_text(1.0 / 3.0));
}
BENCHMARK(BM_exponent_text);

void BM_text_number(benchmark::State& state) {
  const text input = u"35277.778";
  for (auto _ : state) benchmark::DoNotOptimize(text_number(input));
}
BENCHMARK(BM_text_number);

// A calculator whose settings file holds `bytes`, loaded again each round.
void load_settings(benchmark::State& state, const std::string& bytes) {
  auto& calc = calculator();
  {
    std::ofstream out(calc_dir() / "korvane_dat.txt", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  for (auto _ : state) {
    calc.ma_mg_history.clear();
    calc.load_dat();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  calc.ma_mg_history.clear();
  std::filesystem::remove(calc_dir() / "korvane_dat.txt");
}

std::string full_file() {
  std::string out =
      "btncolor_3_3;mg_language_1;mg_DP_max_2;mg_RF_max_3;mg_radians_0;mg_current_keyboard_1;"
      "mg_unit_system_0;mg_fraction_decimal_1;mg_prime_symbol_0;MA_MG_HISTORY_BEGIN_";
  std::string log;
  for (int i = 0; i < 25; ++i) {
    const std::string n = std::to_string(i);
    out += "ma_mg_history_begin" + n + "_mg_text_" + n +
           "\\1/2!ft! + 3\\3/4!in!;mg_radians_0;mg_LastKey_1;mg_period_0;mg_slash_1;mg_underline_1;"
           "mg_division_0;mg_power_0;mg_equal_0;mg_left_0;_ma_mg_history_end" +
           n + ";";
    if (!log.empty()) log += "<br><br>";
    log += "<div class=\"fraction\">" + n + " = 5 1/4</div><br>--------------------------";
  }
  return out + "_MA_MG_HISTORY_END;mg_txt_history_" + log + ";";
}

void BM_load_dat_full(benchmark::State& state) { load_settings(state, full_file()); }
BENCHMARK(BM_load_dat_full);

void BM_load_dat_damaged_10mb(benchmark::State& state) {
  // An entry block that never closes, repeated: every key search runs to the end.
  std::string bytes = "MA_MG_HISTORY_BEGIN_";
  while (bytes.size() < 10 * 1024 * 1024) bytes += "ma_mg_history_begin1_mg_text_1;_ma_mg_history_end;";
  load_settings(state, bytes + "_MA_MG_HISTORY_END;");
}
BENCHMARK(BM_load_dat_damaged_10mb)->Unit(benchmark::kMillisecond);

void BM_save_dat_full(benchmark::State& state) {
  auto& calc = calculator();
  {
    std::ofstream out(calc_dir() / "korvane_dat.txt", std::ios::binary | std::ios::trunc);
    out << full_file();
  }
  calc.ma_mg_history.clear();
  calc.load_dat();
  for (auto _ : state) calc.save_dat();
  calc.ma_mg_history.clear();
  std::filesystem::remove(calc_dir() / "korvane_dat.txt");
}
BENCHMARK(BM_save_dat_full);

}  // namespace
}  // namespace korvane
