// The power pass and the product pass of a group's reduction, worked on a
// list of the group's operands and operators instead of on its text.
#pragma once

#include "core/text.h"

namespace korvane {

class document_class;

// What process({"^"}), process({"×", "÷"}), simplify0 and simplify1 make of
// `t` in turn (with "0" for an empty result when `whole`), and the terms
// the last one collects into ma_data: the same text, list and result state.
//
// Each operator step takes its operands' term lists as the step before
// left them, so no intermediate text is respaced, searched or read again;
// only the text the last two steps see is written. The list is built from
// a text of single-spaced words and parenthesised sums, as the evaluation
// writes it. A text of any other shape, a step that fails, or a value that
// its text would not read back as unchanged is left to the text passes:
// then the result is false and nothing of the result state has changed.
bool reduce_on_term_lists(document_class& d, const text& t, bool whole, text& result);

// The same passes on the text itself, one after another: what the term
// lists must give, and what a group of another shape gets.
text reduce_by_text_passes(document_class& d, const text& t, bool whole);

}  // namespace korvane
