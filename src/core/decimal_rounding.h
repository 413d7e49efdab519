// Rounding to decimal places, once and on the exact value, halves away
// from zero. Rounding twice (first at one place more) is wrong for every
// value whose dropped digits lie in [0.45, 0.5) of the last kept place.
#pragma once

namespace korvane {

// a ÷ b rounded to `places` decimal places. A quotient of whole numbers is
// rounded by integer arithmetic on its numerator and denominator; other
// quotients as the real a ÷ b (see rounded_real).
double rounded_quotient(double a, double b, int places);

// x rounded to `places` decimal places as its shortest decimal text reads,
// so that a decimal stored a little below its text (1.005 is 1.00499…)
// rounds as written.
double rounded_real(double x, int places);

// a ÷ b rounded to the nearest whole number, halves toward positive
// infinity, by integer arithmetic when a and b are whole.
double rounded_whole_quotient(double a, double b);

// The number of decimal places a scale 10^n stands for (100 gives 2).
int places_of_scale(double scale);

}  // namespace korvane
