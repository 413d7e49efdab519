// The passes that reduce one parenthesised group (or the whole text) to a
// reduction text, in the order the evaluation runs them.
#include "core/document_class.h"
#include "eval/error_texts.h"

namespace korvane {

text document_class::reduce_group(const text& t, bool whole) {
  text result = t;
  // Runs one pass unless an earlier one failed; true while all went well.
  const auto pass = [&](auto&& run) {
    result = run(result);
    if (error_text::is_error(result)) return false;
    if (whole && result.empty()) result = u"0";
    return true;
  };
  pass([&](const text& s) { return process_functions(s); }) &&
      pass([&](const text& s) { return process({u"^"}, s); }) && pass([&](const text& s) {
        return process({u"×", u"÷"}, s);
      }) &&
      pass([&](const text& s) { return simplify0(s); }) && pass([&](const text& s) { return simplify1(s); });
  return result;
}

}  // namespace korvane
