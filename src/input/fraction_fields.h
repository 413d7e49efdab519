// The fraction panel's three fields, by column: of ma_mg_Coefficients[0]
// and of the panel's per-field element lists alike.
#pragma once

namespace korvane {

inline constexpr int kWhole = 0;
inline constexpr int kNumerator = 1;
inline constexpr int kDenominator = 2;

}  // namespace korvane
