// Reading and writing reduction texts: the polynomial in the unit
// variable "x" as the evaluator writes it back into an expression
// ("3x|2 - 1/2", " - x + 2").
#pragma once

#include <vector>

#include "core/fraction.h"
#include "core/term.h"
#include "core/text.h"

namespace korvane {

// The terms of a sum, one after another, split at every "+" and "-" that
// stands as an operator, that is as a word of its own between white space.
// The sign of a term is that of the operator before it; a minus written
// against the term ("-3", "-x") negates it too. "1.5e-7" stays one term.
// Words side by side with no operator between them are one term, joined by
// one space. The body is the term without its sign and without a minus
// attached to its front; it stays valid until the next call.
class term_scanner {
 public:
  explicit term_scanner(text_view t) : t_(t) {}
  bool next(bool& negative, text_view& body);

 private:
  text_view t_;
  size_t at_ = 0;
  bool negative_ = false;
  text joined_;
};

// A term body read apart: the coefficient text before "x", and the power
// of "x" (1 for a bare "x", the integer after "|", 0 without "x").
struct term_reading {
  text_view coefficient;  // a view of the body
  bool has_x = false;
  int power = 0;
};
term_reading read_term(text_view body);

// The integer written after the "|" at `bar`: the text up to the next
// space, the character right after the bar always included.
int power_after_bar(text_view t, size_t bar);

// The failure text for a coefficient value read from text: the markers of
// malformed number text and values beyond a 64-bit real; empty for a
// usable value.
text_view reading_error(const fraction& value);
// True when arithmetic left a value that is not a finite number (a NaN
// numerator, or an overflow to infinity).
bool out_of_range(const fraction& value);

// A coefficient of whole numbers below kMaxExactPart (eval/limits.h): the
// fraction arithmetic keeps it and every product within the bound exact.
bool is_exact_coefficient(const fraction& value);
// An exact coefficient that its reduction text reads back as unchanged,
// with no effect on the result state: reading it again reduces nothing and
// flags nothing as inexact.
bool reads_back_unchanged(const fraction& value);

// A sum's terms as its reduction text (write_polynomial) reads back when
// every coefficient reads back unchanged, written into `p` in the storage
// it has (`p` is not `sums`): one term per power up to the highest non-zero
// one, the written terms set, and the power-0 term too when two or more are
// written ("0" when none is).
void read_back_into(const polynomial& sums, polynomial& p);
bool all_read_back_unchanged(const polynomial& p);

fraction value_of(const term& t);
void assign(term& t, const fraction& value);
// `count` fresh terms, powers 0 upward.
polynomial fresh_terms(size_t count);
// `p` made `count` fresh terms, in the storage it has.
void reset_terms(polynomial& p, size_t count);
// The highest power with a non-zero coefficient (0 when there is none).
int degree(const polynomial& p);

// One term in reduction-text form; the first term of a text writes no
// "+" before a positive value.
text write_term(const fraction& value, int power, bool first);
// A whole polynomial, highest power first, "0" when every term is 0.
text write_polynomial(const polynomial& p);

}  // namespace korvane
