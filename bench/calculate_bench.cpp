// calculate on a fixed set of entries, as "=" runs it after keying: the
// entry text is put back before every evaluation, and the history stays at
// its full 25 records after the first iterations.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/document_class.h"
#include "input/last_key.h"
#include "platform/headless/headless_toolkit.h"
#include "temp_folder.h"

#ifdef KORVANE_QALCULATE_ANCHOR
#include <libqalculate/qalculate.h>
#endif

namespace korvane {
namespace {

// Twenty unit-tagged numbers of both systems, mixed numbers and decimals,
// in 255 code units: the longest entry the keypad lets "=" evaluate.
const text kLongMixedUnitEntry =
    u"112_3/4!″! + 14.25555!m! - 17!yd! + 23_5/8!′! × 2 + 125.555!cm! + 42_1/16!″! - 0.7555!mi! + 360!mm! + "
    u"58_7/8!′! + 1.555!km! - 110_1/2!″! + 12.3555!m! × 3 + 5!yd! + 37_1/4!′! - 87.5555!cm! + 15_3/32!″! + "
    u"0.12555!mi! + 450!mm! - 19_11/16!′! × 2 + 3.2555!ch!";

class calculator {
 public:
  calculator() {
    toolkit_ = std::make_unique<headless_toolkit>(dir_.path());
    app_ = std::make_unique<document_class>(*toolkit_);
    app_->enter_main_scene();
    toolkit_->run_timers(100);
  }
  ~calculator() {
    app_.reset();
    toolkit_.reset();
  }
  void evaluate(const text& entry) {
    app_->mg_text = entry;
    app_->mg_text2.clear();
    app_->mg_equal = false;
    app_->mg_LastKey = last_key::digit;
    app_->calculate();
  }
  const document_class& app() const { return *app_; }

 private:
  private_temp_folder dir_;
  std::unique_ptr<headless_toolkit> toolkit_;
  std::unique_ptr<document_class> app_;
};

void run(benchmark::State& state, const text& entry) {
  calculator c;
  for (auto _ : state) {
    c.evaluate(entry);
    benchmark::DoNotOptimize(c.app().mg_result.data());
  }
  state.SetLabel(std::to_string(entry.size()) + " code units");
}

// Each entry, and beside it the anchor: libqalculate's calculate-and-print
// of the same expression in its own notation (when the library is there).
struct bench_entry {
  const char* name;
  const char16_t* keyed;  // as the keypad writes it
  const char* anchor;     // the same expression for libqalculate
};

const bench_entry kEntries[] = {
    {"feet_and_inch_sum", u"5!′!3!″!+2!′!10!″!", "5 ft + 3 in + 2 ft + 10 in"},
    {"area_product", u"15!′! × 3!′! + 12!sq.ft! × 3", "15 ft * 3 ft + 12 ft^2 * 3"},
    {"trigonometry", u"sin(30) + cos(60) × tan(45)", "sin(30 deg) + cos(60 deg) * tan(45 deg)"},
    {"power_chain", u"((1.5^3)^2)^2 + 2^3^2", "((1.5^3)^2)^2 + (2^3)^2"},
    {"single_value_in_metres", u"2.5!m!", "2.5 m"},
};

#ifdef KORVANE_QALCULATE_ANCHOR
void run_libqalculate(benchmark::State& state, const char* expression) {
  static Calculator* calculator = [] {
    auto* c = new Calculator();
    c->loadGlobalDefinitions();
    return c;
  }();
  EvaluationOptions eo;
  PrintOptions po;
  for (auto _ : state) {
    std::string result = calculator->calculateAndPrint(expression, 2000, eo, po);
    benchmark::DoNotOptimize(result.data());
  }
  state.SetLabel(std::string("libqalculate: ") + expression);
}
#endif

[[maybe_unused]] const int kRegistered = [] {
  for (const bench_entry& e : kEntries) {
    benchmark::RegisterBenchmark((std::string("BM_korvane/") + e.name).c_str(),
                                 [e](benchmark::State& state) { run(state, e.keyed); })
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
#ifdef KORVANE_QALCULATE_ANCHOR
    benchmark::RegisterBenchmark((std::string("BM_anchor_libqalculate/") + e.name).c_str(),
                                 [e](benchmark::State& state) { run_libqalculate(state, e.anchor); })
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
#endif
  }
  return 0;
}();

void BM_long_mixed_units(benchmark::State& state) { run(state, kLongMixedUnitEntry); }
BENCHMARK(BM_long_mixed_units)->Repetitions(5)->ReportAggregatesOnly(true);

// The slowest entries a person can key within the length limit: powers of
// sums (refused once their coefficients leave exactness) and the results
// of high powers, converted term by term. Each must stay within 5 ms.
void BM_slowest(benchmark::State& state, const char16_t* entry) { run(state, entry); }
BENCHMARK_CAPTURE(BM_slowest, area_sum_to_60, u"8(7!square! - 2 ÷ 7)^60")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_slowest, five_areas_to_64, u"(1!ha!+2!a!+3!sq.mi!+4!ac!+5!sq.ft!+1)^64")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_slowest, binomial_to_53, u"(1!″!+1)^53")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_slowest, nine_terms_to_8,
                  u"(1.1!″!^8+2.3!″!^7+3.7!″!^6+4.9!″!^5+5.3!″!^4+6.1!″!^3+7.7!″!^2+8.9!″!+9.3)^8")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_slowest, nine_terms_squared_thrice,
                  u"(1.1!″!^8+2.3!″!^7+3.7!″!^6+4.9!″!^5+5.3!″!^4+6.1!″!^3+7.7!″!^2+8.9!″!+9.3)^2^2^2")
    ->Unit(benchmark::kMillisecond);
// The slowest that bench/slowest_search.mjs found: coefficients of many
// digits, in an area unit.
BENCHMARK_CAPTURE(BM_slowest, nine_area_terms_to_8,
                  u"(9.12345!sq.yd!^8+8.1234!sq.yd!^7+7.123!sq.yd!^6+6.12345678!sq.yd!^5+5.1234567!sq.yd!^4+"
                  u"4.123456!sq.yd!^3+3.12345!sq.yd!^2+2.1234!sq.yd!+1.123)^8")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_slowest, twelve_area_terms_to_5,
    u"(3.12345678!sq.yd!^11+2.1234567!sq.yd!^10+1.123456!sq.yd!^9+9.12345!sq.yd!^8+8.1234!sq.yd!^7+"
    u"7.123!sq.yd!^6+6.12345678!sq.yd!^5+5.1234567!sq.yd!^4+4.123456!sq.yd!^3+3.12345!sq.yd!^2+"
    u"2.1234!sq.yd!+1.123)^5")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane
