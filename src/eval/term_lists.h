// The term-list steps that the operator passes share: reading a sum into a
// term list, and combining two operands.
#pragma once

#include <cstddef>

#include "core/term.h"
#include "core/text.h"

namespace korvane {

class document_class;

// The terms of a sum appended to `target` as fill_array reads them:
// max_power + 1 fresh terms, each term summed into its power and marked
// set. `count` receives the number of terms the text holds. Returns the
// failure text, or empty.
text collect_terms(document_class& d, text_view t, polynomial& target, size_t& count);

// A product of a power's rounds read back into `target` as fill_array reads
// its text (write_polynomial), without writing it, when its terms are ones
// whose reading is a few steps on their values: true, with `failure` the
// reading's error or empty. False, and nothing changed, for any other
// product, which then goes through its text.
bool read_back_product(document_class& d, const polynomial& product, polynomial& target, text& failure);

// ma_array1 combined with ma_array2 by "^", "×" or "÷" into ma_array0, as
// process_operation does, without writing its text. Returns the failure
// text, or empty.
text apply_operation(document_class& d, text_view op);

}  // namespace korvane
