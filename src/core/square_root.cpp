// The square root of a fraction: exact where numerator and denominator are
// perfect squares, otherwise the fraction of the real root's decimal text,
// which is no longer exact.
#include <cmath>

#include "core/document_class.h"
#include "core/number_text.h"

namespace korvane {

fraction document_class::square_root(const fraction& f) {
  const auto root_of = [this](double part) {
    const double magnitude = std::fabs(part);
    const double a = std::sqrt(magnitude);
    const double whole = round_half_up(a);
    if (whole * whole == magnitude) return fraction{whole, 1};
    // The root's decimal text is only close to the root: √5 is no fraction.
    m_show_fraction = false;
    return convert_decimal(number_text(a));
  };
  return division(root_of(f.numerator), root_of(f.denominator), true);
}

}  // namespace korvane
