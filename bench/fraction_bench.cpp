// The calculator core's hot paths: every evaluation reduces, adds and
// multiplies fractions, reads decimals and writes number texts.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/document_class.h"
#include "core/number_text.h"
#include "platform/headless/headless_toolkit.h"

namespace korvane {
namespace {

// One calculator for all benchmarks, on an empty storage directory.
document_class& calculator() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "korvane-bench";
    std::filesystem::create_directories(path);
    std::filesystem::remove(path / "korvane_dat.txt");
    return path;
  }();
  static headless_toolkit tk(dir);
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

}  // namespace
}  // namespace korvane
