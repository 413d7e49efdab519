// Units in an evaluation: resolving the unit marks of a long entry, and
// writing a length result as composite forms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/document_class.h"
#include "platform/headless/headless_toolkit.h"
#include "temp_folder.h"

namespace korvane {
namespace {

struct calculator {
  calculator() : tk(dir.path()), app(tk) {}
  private_temp_folder dir;
  headless_toolkit tk;
  document_class app;
};

// An entry at the length limit (255 code units) holding twenty unit
// marks: side-by-side feet and inches, yards, metres and areas.
text long_entry() {
  text t;
  for (int i = 0; i < 4; ++i) t += u"(12!′!7_3/4!″!+2!yd!)×3+1.25!m!-";  // 16 marks
  t += u"3!mi!+2!cm!+1!ac!+4!sq.ft!+";                                   // 20
  while (t.size() < 254) t += u"9";
  t += u"5";
  return t;
}

void BM_update_units_on_long_entry(benchmark::State& state) {
  calculator c;
  const text entry = long_entry();
  int marks = 0;
  for (char16_t ch : entry) marks += ch == u'!';
  state.counters["code_units"] = static_cast<double>(entry.size());
  state.counters["unit_marks"] = marks / 2;
  for (auto _ : state) {
    text t = c.app.update_units(c.app.update_complex_units(entry));
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_update_units_on_long_entry);

// 5′ 3″ + 2′ 10″ as the evaluator leaves it: 2425/198 links.
void BM_convert2system_length(benchmark::State& state) {
  calculator c;
  document_class& a = c.app;
  a.mg_avg_type = 0;
  a.mg_avg_unit = 4;
  a.ma_array0.assign(2, term{});
  a.ma_array0[1].numerator = 2425;
  a.ma_array0[1].denominator = 198;
  a.mg_result_type = a.get_result_type();
  a.mg_text2 = u"(5′ 3″) + (2′ 10″) = ";
  for (auto _ : state) {
    a.m_res_fr.clear();
    a.m_res_dec.clear();
    a.m_res_round_fr.clear();
    a.m_res_round_dec.clear();
    a.reset_convert_cycle();
    a.convert2system(0);
    benchmark::DoNotOptimize(a.mg_text_webview);
  }
}
BENCHMARK(BM_convert2system_length);

}  // namespace
}  // namespace korvane
