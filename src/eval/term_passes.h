// The power pass and the product pass of a group's reduction, worked on a
// list of the group's operands and operators instead of on its text.
#pragma once

#include <vector>

#include "core/term.h"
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
// With `groups`, a group operand that one of them was reduced to takes the
// terms it reads back as instead of reading its text.
class reduced_groups;
bool reduce_on_term_lists(document_class& d, const text& t, bool whole, text& result,
                          const reduced_groups* groups = nullptr);

// The same passes on the text itself, one after another: what the term
// lists must give, and what a group of another shape gets.
text reduce_by_text_passes(document_class& d, const text& t, bool whole);

// The groups of one evaluation that are reduced so far. The same group met
// again (a unit's multiple such as "(1/7920x)" stands once for each number
// keyed in that unit) takes the reduction it had, with the same terms; and
// a group that holds a reduced one takes the terms its reduction text reads
// back as. Within one evaluation a reduction depends on its text alone (the
// exactness flag only ever turns off, and it did so the first time).
class reduced_groups {
 public:
  // The storage of the last evaluation's reductions is taken over and
  // given back, so that an evaluation allocates none once a few have run.
  reduced_groups();
  ~reduced_groups();
  reduced_groups(const reduced_groups&) = delete;
  reduced_groups& operator=(const reduced_groups&) = delete;
  struct reduction {
    text inside;           // the group's text
    text reduced;          // what it was reduced to
    polynomial collected;  // ma_data after the reduction
    bool reads_back = false;
    polynomial read_back;  // the terms `reduced` reads back as, when it reads back unchanged
  };
  const reduction* reduction_of(const text& inside) const;
  const polynomial* terms_of(text_view reduced) const;
  // The record of the group, new or as it was.
  const reduction& add(const text& inside, const text& reduced, const polynomial& collected);
  // A record made in an earlier evaluation, taken as it is.
  void add(const reduction& made);

 private:
  std::vector<reduction> reductions_;  // the first count_ are this evaluation's
  size_t count_ = 0;
};

// document_class::reduce_group, remembering each group it reduces in
// `groups` and taking what it knows from there.
text reduce_group_with(document_class& d, const text& part, bool whole, reduced_groups* groups);

}  // namespace korvane
