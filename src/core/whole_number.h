// Whether a real is a whole number, tested by a conversion to an integer
// and back: one instruction each way, where a floor is a library call on
// the native build's baseline instruction set.
#pragma once

#include <cmath>
#include <cstdint>

namespace korvane {

// True when x is a whole number below `bound` in magnitude; bound is at most
// 2^63, so the conversion of such an x is exact (NaN is not whole).
inline bool is_whole_below(double x, double bound) {
  return std::fabs(x) < bound && x == static_cast<double>(static_cast<int64_t>(x));
}

}  // namespace korvane
