// The unit catalogue as data: 18 length units (sizes in metres) and 18 area
// units (sizes in square metres). Each size is an exact decimal mantissa
// and a power of ten, so conversions can run on exact fractions; coef2, a
// rounded real copy, is derived here and only compares sizes.
#include <cstdlib>
#include <string>

#include "core/document_class.h"
#include "core/number_text.h"

namespace korvane {

namespace {

struct unit_row {
  const char16_t* label;
  const char16_t* short_;
  const char16_t* short2;
  double coef;
  int power;
  int metric;
  int used;
  int first;
};

// US rows, then the two nautical rows of neither system, then metric; each
// system in ascending size (result conversion scans a system from its last
// row down). Point and pica are the decimal approximations, not exact
// fractions of an inch.
const unit_row kLengthUnits[] = {
    {u"Mil", u"mil", u"mil", 2.54, -5, -1, 0, 0},
    {u"Point", u"pt", u"pt", 35277.778, -8, -1, 0, 0},
    {u"Pica", u"P", u"P", 4233.33333, -6, -1, 0, 0},
    {u"Inch", u"in", u"″", 2.54, -2, -1, 1, 1},
    {u"Link", u"lnk", u"lnk", 20.1168, -2, -1, 0, 0},
    {u"Foot", u"ft", u"′", 30.48, -2, -1, 1, 0},
    {u"Yard", u"yd", u"yd", 91.44, -2, -1, 1, 0},
    {u"Rod", u"rd", u"rd", 50.292, -1, -1, 0, 0},
    {u"Chain", u"ch", u"ch", 20.1168, 0, -1, 0, 0},
    {u"Furlong", u"fur", u"fur", 201.168, 0, -1, 0, 0},
    {u"Mile", u"mi", u"mi", 1609.344, 0, -1, 1, 0},
    {u"Fathom", u"ftm", u"ftm", 182.88, -2, 0, 0, 0},
    {u"Nautical Mile", u"NM", u"NM", 1852, 0, 0, 0, 0},
    {u"Millimeter", u"mm", u"mm", 1, -3, 1, 1, 1},
    {u"Centimeter", u"cm", u"cm", 1, -2, 1, 1, 0},
    {u"Decimeter", u"dm", u"dm", 1, -1, 1, 0, 0},
    {u"Meter", u"m", u"m", 1, 0, 1, 1, 0},
    {u"Kilometer", u"km", u"km", 1, 3, 1, 0, 0},
};

// "square" is 100 square feet; the township is 36 square miles.
const unit_row kAreaUnits[] = {
    {u"Square Mil", u"sq.mil", u"sq.mil", 6.4516, -10, -1, 0, 0},
    {u"Square Inch", u"sq.in", u"sq.in", 6.4516, -4, -1, 1, 1},
    {u"Square Link", u"sq.lnk", u"sq.lnk", 40468.564224, -6, -1, 0, 0},
    {u"Square Foot", u"sq.ft", u"sq.ft", 929.0304, -4, -1, 1, 0},
    {u"Square Yard", u"sq.yd", u"sq.yd", 8361.2736, -4, -1, 1, 0},
    {u"Square", u"square", u"square", 929.0304, -2, -1, 0, 0},
    {u"Square Rod", u"sq.rd", u"sq.rd", 25292.85264, -3, -1, 0, 0},
    {u"Square Chain", u"sq.ch", u"sq.ch", 40468.564224, -2, -1, 0, 0},
    {u"Acre", u"ac", u"ac", 40468.564224, -1, -1, 1, 0},
    {u"Square Mile", u"sq.mi", u"sq.mi", 2589988.110336, 0, -1, 1, 0},
    {u"Township", u"township", u"township", 93239571.972096, 0, -1, 0, 0},
    {u"Square Millimeter", u"mm²", u"mm²", 1, -6, 1, 1, 1},
    {u"Square Centimeter", u"cm²", u"cm²", 1, -4, 1, 1, 0},
    {u"Square Decimeter", u"dm²", u"dm²", 1, -2, 1, 0, 0},
    {u"Square Meter", u"m²", u"m²", 1, 0, 1, 1, 0},
    {u"Are", u"a", u"a", 1, 2, 1, 0, 0},
    {u"Hectare", u"ha", u"ha", 1, 4, 1, 1, 0},
    {u"Square Kilometer", u"km²", u"km²", 1, 6, 1, 0, 0},
};

// The size as a real: the mantissa scaled by 10^|power| built as a whole
// number, multiplied or divided once.
double size_as_real(double coef, int power) {
  double m = 1;
  for (int i = 0; i < std::abs(power); ++i) m = round_half_up(m * 10);
  if (power > 0) return coef * m;
  if (power < 0) return coef / m;
  return coef;
}

template <size_t N>
std::vector<document_class::unit_record> make_table(const unit_row (&rows)[N]) {
  std::vector<document_class::unit_record> table;
  table.reserve(N);
  for (size_t i = 0; i < N; ++i) {
    const unit_row& r = rows[i];
    document_class::unit_record u;
    u.label = r.label;
    u.short_ = r.short_;
    u.short2 = r.short2;
    u.data = ascii(std::to_string(i));
    u.coef = r.coef;
    u.power = r.power;
    u.coef2 = size_as_real(r.coef, r.power);
    u.metric = r.metric;
    u.used = r.used;
    u.first = r.first;
    table.push_back(u);
  }
  return table;
}

}  // namespace

void document_class::fill_unit_tables() {
  mga_units.clear();
  mga_units.push_back(make_table(kLengthUnits));
  mga_units.push_back(make_table(kAreaUnits));
  m_unit_mantissas_read = false;
}

void document_class::read_unit_mantissas() {
  // The mantissa goes through its shortest decimal text, so 30.48 is read
  // as exactly 762/25 and not as the binary real nearest to it. Every
  // conversion starts from these; reading them once keeps that off the
  // path of each evaluation.
  const bool shown_exact = m_show_fraction;
  for (auto& table : mga_units) {
    for (unit_record& u : table) u.mantissa = convert_decimal(number_text(u.coef));
  }
  m_show_fraction = shown_exact;
  m_unit_mantissas_read = true;
}

}  // namespace korvane
