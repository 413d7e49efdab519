// Bounds that keep every evaluation short and small, whatever the entry.
#pragma once

namespace korvane {

// The highest power of the unit variable a value may have. A polynomial is
// a list with one term per power, so this bounds every list the evaluator
// allocates; products and powers that would go higher give
// "ERROR: VALUE OUT OF RANGE". A length to the 64th power has no use, and
// a 255-character entry cannot multiply more than 63 lengths together.
inline constexpr int kMaxUnitPower = 64;

// Powers are worked out by repeated multiplication up to this exponent,
// each product read back as the next factor as its text reads (without the
// text where its terms allow, see read_back_product). Beyond
// it only a constant can be raised (the unit power bound above stops
// anything else), and a constant is raised by repeated squaring with the
// same fraction products: about 2 × 31 products for any 32-bit exponent
// instead of up to 2^31. The results agree wherever they are exact (a
// 64-bit real holds no integer power above 2^53 exactly, and any base but
// 0, 1 and -1 passes that by the 54th power); beyond, both are the close
// values the fraction arithmetic keeps, ((3/2)^1750 is 1.4444527745742e308),
// and an overflow is "ERROR: VALUE OUT OF RANGE" either way (2^1024).
inline constexpr int kMaxRepeatedProducts = 64;

// A sum (a value of two terms or more) is raised by repeated
// multiplication up to this exponent, as any product is worked out, and
// above it by squaring, where every coefficient on the way must stay a
// fraction of whole numbers below kMaxExactPart or the power is
// "ERROR: VALUE OUT OF RANGE". Each product of a sum costs its terms
// squared and a text of them, and close values beyond exactness grow
// longer with every round: 94 ms for a sum to the 60th power, with
// meaningless coefficients. Below the bound each product is exact, the
// result equals repeated multiplication's, and (x + 1)^50 takes a few
// products.
inline constexpr int kMaxRoundsOfASum = 8;
inline constexpr double kMaxExactPart = 1e15;

// Together these bounds keep every entry that can be keyed (255 code units)
// within about 5 ms natively and 20 ms as WebAssembly, result or "ERROR: "
// text alike; bench/slowest_entries.txt holds the slowest of each family
// that bench/slowest_search.mjs tries, and `make bench` times them. The work
// they leave is bounded like this:
// - a result has at most kMaxUnitPower + 1 terms, so a product of two values
//   is at most 65 × 65 products of terms, and the conversion of a result to
//   units at most 65 terms;
// - a sum is raised by at most kMaxRoundsOfASum - 1 repeated products; the
//   slowest power is a sum of nine terms with many-digit coefficients to
//   the 8th power (65 terms, some 2,000 products of fractions, each a few
//   common divisors of 53-bit whole numbers), worked out once: a group the
//   term lists take is not worked out again by the text passes, also when
//   it ends in an error or holds values of 1e21 and more;
// - above that every coefficient must stay exact below kMaxExactPart, which
//   sums of decimals leave within a few squarings;
// - a constant is raised by squaring, about 2 × 31 products for any 32-bit
//   exponent.
// Each operation on fractions is a fixed number of steps on two reals: a
// common divisor takes the odd parts of the two reals and at most about
// 106 halved differences, not Euclid's loop on real remainders, and the
// shapes of number texts that decide exactness are read from the values'
// sizes, not written.

}  // namespace korvane
