// The reduction passes over entries at the length limit (255 code units):
// a flat chain of sums and products, and a nested one whose groups are
// reduced innermost first as an evaluation does. Also the power rule for
// large exponents, which must stay far below a frame's time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/document_class.h"
#include "platform/headless/headless_toolkit.h"
#include "temp_folder.h"

namespace korvane {
namespace {

class bench_calculator {
 public:
  bench_calculator() {
    tk_ = std::make_unique<headless_toolkit>(dir_.path(), headless_device{});
    app_ = std::make_unique<document_class>(*tk_);
  }
  ~bench_calculator() {
    app_.reset();
    tk_.reset();
  }
  document_class& app() { return *app_; }

 private:
  private_temp_folder dir_;
  std::unique_ptr<headless_toolkit> tk_;
  std::unique_ptr<document_class> app_;
};

document_class& calculator() {
  static bench_calculator c;
  return c.app();
}

// "12 × 34 + 5 ÷ 6 - 7 × 8 + …" cut to at most 255 code units.
text flat_entry() {
  const text pieces[] = {u"12 × 34", u" + ", u"5 ÷ 6", u" - ", u"7 × 8", u" + ", u"9/4 × 2x"};
  text t;
  for (size_t i = 0;; ++i) {
    const text& next = pieces[i % 7];
    if (t.size() + next.size() + 8 > 255) break;
    t += next;
  }
  return t + u" + 1";
}

// "((((1 + 2) × 3 + 4) × 5 - 6) …" to at most 255 code units.
text nested_entry() {
  text inner = u"1 + 2";
  int k = 3;
  while (true) {
    text next = u"(" + inner + u") × " + ascii(std::to_string(k)) + (k % 2 ? u" + " : u" - ") +
                ascii(std::to_string(k + 1));
    if (next.size() > 255) break;
    inner = next;
    k += 2;
  }
  return inner;
}

// The groups of a text reduced innermost first, then the whole text.
text reduce_nested(document_class& a, text t) {
  if (!a.update_array(t)) return a.mg_result;
  for (size_t close = t.find(u')'); close != text::npos; close = t.find(u')', close + 1)) {
    a.update_array(t);
    int open = -1;
    for (const auto& p : a.ma_parentheses) {
      if (p.right == static_cast<int>(close)) open = p.left;
    }
    if (open < 0) return u"ERROR: MISSING LEFT PARENTHESIS";
    const text inside = t.substr(open + 1, close - open - 1);
    const text reduced = a.reduce_group(inside, false);
    if (reduced.find(u"ERROR") != text::npos) return reduced;
    t = t.substr(0, open + 1) + reduced + t.substr(close);
    close = open + 1 + reduced.size();
  }
  return a.reduce_group(t, true);
}

void BM_flat_255(benchmark::State& state) {
  auto& a = calculator();
  const text keyed = flat_entry();
  const text entry = a.update_string_format1(keyed, false, false);
  for (auto _ : state) benchmark::DoNotOptimize(a.reduce_group(entry, true));
  state.SetLabel(std::to_string(keyed.size()) + " code units keyed, " + std::to_string(entry.size()) +
                 " evaluated");
}
BENCHMARK(BM_flat_255)->Unit(benchmark::kMicrosecond);

void BM_nested_255(benchmark::State& state) {
  auto& a = calculator();
  const text keyed = nested_entry();
  const text entry = a.update_string_format1(keyed, false, false);
  for (auto _ : state) benchmark::DoNotOptimize(reduce_nested(a, entry));
  state.SetLabel(std::to_string(keyed.size()) + " code units keyed, " + std::to_string(entry.size()) +
                 " evaluated");
}
BENCHMARK(BM_nested_255)->Unit(benchmark::kMicrosecond);

void BM_normalise_255(benchmark::State& state) {
  auto& a = calculator();
  const text entry = nested_entry();
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.update_string_format(a.update_string_format1(entry, true, true)));
  }
}
BENCHMARK(BM_normalise_255)->Unit(benchmark::kMicrosecond);

// The slowest powers the bounds allow, and the largest exponents.
void BM_power(benchmark::State& state, const char16_t* expression) {
  auto& a = calculator();
  const text t = expression;
  for (auto _ : state) benchmark::DoNotOptimize(a.process({u"^"}, t));
}
BENCHMARK_CAPTURE(BM_power, two_to_999999999, u"2 ^ 999999999")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, two_to_1023, u"2 ^ 1023")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, tenth_to_1024, u"0.1 ^ 1024")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, near_one_to_1024, u"(10000001/10000000) ^ 1024")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, three_halves_to_1024, u"(3/2) ^ 1024")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, seven_ninths_to_minus_1024, u"(7/9) ^ -1024")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, half_to_minus_99999, u"0.5 ^ -99999")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, one_to_2147483647, u"1 ^ 2147483647")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, binomial_to_9999, u"(x + 1) ^ 9999")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, binomial_to_64, u"(x + 1) ^ 64")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, trinomial_to_32, u"(x|2 + x + 1) ^ 32")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_power, unit_to_999999999, u"x ^ 999999999")->Unit(benchmark::kMicrosecond);

// The flat entry pass by pass: the product pass, then the collection of
// the terms it leaves.
void BM_flat_products_only(benchmark::State& state) {
  auto& a = calculator();
  const text entry = a.update_string_format1(flat_entry(), false, false);
  for (auto _ : state) benchmark::DoNotOptimize(a.process({u"×", u"÷"}, entry));
}
BENCHMARK(BM_flat_products_only)->Unit(benchmark::kMicrosecond);
void BM_flat_collect_only(benchmark::State& state) {
  auto& a = calculator();
  const text entry = a.process({u"×", u"÷"}, a.update_string_format1(flat_entry(), false, false));
  for (auto _ : state) benchmark::DoNotOptimize(a.simplify1(entry));
  state.SetLabel(to_utf8(entry).substr(0, 60));
}
BENCHMARK(BM_flat_collect_only)->Unit(benchmark::kMicrosecond);
}  // namespace
}  // namespace korvane
