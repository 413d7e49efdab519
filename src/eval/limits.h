// Bounds that keep every evaluation short and small, whatever the entry.
#pragma once

namespace korvane {

// The highest power of the unit variable a value may have. A polynomial is
// a list with one term per power, so this bounds every list the evaluator
// allocates; products and powers that would go higher give
// "ERROR: VALUE OUT OF RANGE". A length to the 64th power has no use, and
// a 255-character entry cannot multiply more than 63 lengths together.
inline constexpr int kMaxUnitPower = 64;

// Powers are worked out by repeated multiplication up to this exponent.
// Beyond it only a constant can be raised (the unit power bound above
// stops anything else), and a constant's power is worked out by repeated
// squaring: about 60 products instead of up to 2^31. Every exact
// fraction other than 0, 1 and -1 already overflows a 64-bit real at the
// 1025th power (2^1025 > 1.8e308), so both ways give the same outcome
// there: "ERROR: VALUE OUT OF RANGE", or 0, 1 or -1.
inline constexpr int kMaxRepeatedProducts = 1024;

}  // namespace korvane
