// An independent exact evaluator for entry texts as the keypad writes them:
// whole numbers, decimals, fractions and mixed numbers ("3_1/2"), + − × ÷,
// whole powers, parentheses, and numbers tagged with length and area units
// ("5!′!3!″!" is one measure). Values are big rationals; a value with units
// is a polynomial in metres, its key the power of the metre (1 a length,
// 2 an area). It shares no code with the calculator.
#pragma once

#include <gmpxx.h>

#include <map>
#include <optional>
#include <string>

namespace korvane::reference {

// Coefficients by power of the metre; zero coefficients are left out.
using polynomial = std::map<int, mpq_class>;

enum class outcome {
  value,        // the entry has a value
  error,        // the calculator must refuse the entry with an "ERROR: " text
  unsupported,  // outside what this evaluator judges (no check of the value)
};

struct result {
  outcome kind = outcome::unsupported;
  polynomial value;
  // The largest magnitude of any value met on the way, intermediate ones
  // included: cancellation in a close (inexact) evaluation is bounded by it.
  mpq_class largest = 0;
  std::string why;
};

// Evaluates an entry text (UTF-8). Values that a 64-bit real cannot hold
// on the way (beyond 1e300 or below 1e-300) are unsupported.
result evaluate(const std::string& entry);

// A unit symbol as written between "!" marks (either foot and inch
// symbol): its exact size in metres to the power `dimension`.
struct unit_size {
  mpq_class size;
  int dimension = 0;
};
std::optional<unit_size> unit_of_symbol(const std::string& symbol);

// A decimal numeral, optionally in exponent notation ("7.82", "-0.5",
// "1.5e-7", "1.23456789012346e+15"), as an exact rational.
std::optional<mpq_class> decimal_value(const std::string& numeral);

// |q| rounded once to `places` decimal places, halves away from zero, with
// q's sign.
mpq_class rounded(const mpq_class& q, int places);

// 10^n as a rational, n of either sign.
mpq_class power_of_ten(int n);

}  // namespace korvane::reference
