// Arbitrary text through the entry normalisations, the parenthesis table
// and every reduction pass: nothing may crash, hang or grow without bound.
// The one-pass operator spacing is also checked against its four rules
// applied one after another, and the passes on term lists against the
// passes on the text.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/document_class.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"
#include "eval/operator_spacing.h"
#include "eval/term_passes.h"
#include "platform/headless/headless_toolkit.h"

namespace korvane {
namespace {

// The four spacing rules one after another, as they are stated.
text spaced_reference(text_view t) {
  const text c = fold_white_space(join_exponent_signs(space_operators(t)));
  text d;
  for (size_t i = 0; i < c.size(); ++i) {
    d += c[i];
    if (c[i] != u'^') continue;
    const size_t sign = skip_white_space(c, i + 1);
    if (sign >= c.size() || c[sign] != u'-') continue;
    d += u" -";
    i = skip_white_space(c, sign + 1) - 1;
  }
  return d;
}

document_class& calculator() {
  static const std::filesystem::path dir = [] {
    auto p = std::filesystem::temp_directory_path() / ("korvane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  static headless_toolkit tk(dir, headless_device{});
  static document_class app(tk);
  return app;
}

}  // namespace

void exercise(uint8_t flags, const text& t);

}  // namespace korvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  if (size == 0) return 0;
  // The first byte picks the settings; entries are kept near the length
  // the keypad allows, with room for what the passes write back.
  const uint8_t flags = data[0];
  text t = from_utf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  if (t.size() > 600) t.resize(600);

  if (space_operators_of(t) != spaced_reference(t)) std::abort();
  const text spaced = respace_operators(t);
  if (spaced != spaced_reference(remove_white_space(t))) std::abort();
  // A change spliced into a spaced text is spaced as the whole text would be.
  if (size >= 4) {
    const size_t from = data[1] % (spaced.size() + 1);
    const size_t to = std::min(spaced.size(), from + data[2] % 8);
    const text replacement = t.substr(0, std::min<size_t>(t.size(), data[3] % 12));
    const text whole = respace_operators(spaced.substr(0, from) + replacement + spaced.substr(to));
    size_t kept = 0;
    if (respace_splice(spaced, from, to, replacement, kept) != whole || kept > from ||
        whole.compare(0, kept, spaced, 0, kept) != 0) {
      std::abort();
    }
  }

  exercise(flags, t);
  return 0;
}

namespace korvane {

void exercise(uint8_t flags, const text& t) {
  document_class& a = calculator();
  a.mg_radians = flags & 1;
  const text evaluation = a.update_string_format1(t, flags & 2, flags & 4);
  a.update_string_format(evaluation);
  a.update_string_format(t);
  a.update_array(evaluation);

  for (const text& input : {t, evaluation}) {
    a.process_functions(input);
    a.process({u"^"}, input);
    a.process({u"×", u"÷"}, input);
    a.simplify0(input);
    a.simplify1(input);
    a.reduce_group(input, flags & 8);
  }

  // A group reduced again, and a group holding a reduced one, give with
  // the remembered reductions what they give without them.
  {
    const auto same_terms = [](const polynomial& x, const polynomial& y) {
      if (x.size() != y.size()) return false;
      for (size_t k = 0; k < x.size(); ++k) {
        const bool nan_both = x[k].numerator != x[k].numerator && y[k].numerator != y[k].numerator;
        if (x[k].init != y[k].init || !(x[k].numerator == y[k].numerator || nan_both) ||
            !(x[k].denominator == y[k].denominator ||
              (x[k].denominator != x[k].denominator && y[k].denominator != y[k].denominator))) {
          return false;
        }
      }
      return true;
    };
    reduced_groups groups;
    a.m_show_fraction = true;
    const text first = reduce_group_with(a, evaluation, false, &groups);
    const polynomial first_terms = a.ma_data;
    const bool first_exact = a.m_show_fraction;
    const text again = reduce_group_with(a, evaluation, false, &groups);
    if (again != first || !same_terms(a.ma_data, first_terms) || a.m_show_fraction != first_exact)
      std::abort();
    if (!error_text::is_error(first)) {
      const text holder = u"(" + first + u") × 2 - 3 × (" + first + u")";
      for (const bool whole : {false, true}) {
        a.m_show_fraction = first_exact;
        const text expected = a.reduce_group(holder, whole);
        const polynomial expected_terms = a.ma_data;
        const bool expected_exact = a.m_show_fraction;
        a.m_show_fraction = first_exact;
        const text got = reduce_group_with(a, holder, whole, &groups);
        if (got != expected || a.m_show_fraction != expected_exact) std::abort();
        if (!error_text::is_error(got) && !same_terms(a.ma_data, expected_terms)) std::abort();
      }
    }
  }

  // The passes on term lists give what the text passes give: the text, the
  // collected terms and the exactness flag. The spaced evaluation forms are
  // the shape they take; the raw text mostly falls back.
  for (const text& input : {t, evaluation, a.process_functions(evaluation), respace_operators(t)}) {
    const bool whole = flags & 8;
    a.m_show_fraction = true;
    const text expected = reduce_by_text_passes(a, input, whole);
    const polynomial expected_terms = a.ma_data;
    const bool expected_exact = a.m_show_fraction;
    a.m_show_fraction = true;
    a.ma_data.clear();
    text got;
    if (!reduce_on_term_lists(a, input, whole, got)) {
      if (!a.m_show_fraction) std::abort();  // a refusal leaves the state alone
      continue;
    }
    if (got != expected || a.m_show_fraction != expected_exact) std::abort();
    if (error_text::is_error(expected)) continue;
    if (a.ma_data.size() != expected_terms.size()) std::abort();
    for (size_t k = 0; k < expected_terms.size(); ++k) {
      const term& x = a.ma_data[k];
      const term& y = expected_terms[k];
      if (x.init != y.init ||
          !(x.numerator == y.numerator || (x.numerator != x.numerator && y.numerator != y.numerator)) ||
          !(x.denominator == y.denominator ||
            (x.denominator != x.denominator && y.denominator != y.denominator))) {
        std::abort();
      }
    }
  }
}

}  // namespace korvane
