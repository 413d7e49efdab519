// Result conversion: a result with units is a polynomial in x (entry k of
// ma_array0 is the coefficient of x^k, x one working unit). Each term is
// written as a composite form over the everyday units of a system (2 yd 2′
// 1″), in one chosen unit, or in a shorter composite form of the convert
// cycle, into the four result texts; from those the shown result and the
// detailed result are built.
#include <cmath>
#include <initializer_list>

#include "core/document_class.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "eval/error_texts.h"

namespace korvane {

namespace {

// Metric code of the rows of a system: 0 US, 1 metric.
int metric_code(int system) { return system == 0 ? -1 : 1; }

bool at_least_one(const fraction& v) { return v.numerator >= v.denominator; }

fraction whole(double w) {
  fraction f;
  f.numerator = w;
  return f;
}

// The everyday rows of a table in a system, in table (ascending) order,
// into `rows`.
void everyday_rows(const std::vector<document_class::unit_record>& table, int system,
                   std::vector<int>& rows) {
  rows.clear();
  for (size_t r = 0; r < table.size(); ++r) {
    if (table[r].metric == metric_code(system) && table[r].used == 1) rows.push_back(static_cast<int>(r));
  }
}

fraction coefficient(const term& t) {
  fraction f;
  f.numerator = t.numerator;
  f.denominator = t.denominator;
  return f;
}

constexpr text_view kEqualsTail = u" = ";

bool ends_in_equals_tail(text_view t) {
  return t.size() >= kEqualsTail.size() && t.substr(t.size() - kEqualsTail.size()) == kEqualsTail;
}

// The expression of mg_text2 without its trailing " = ".
text_view without_equals_tail(text_view t) {
  return ends_in_equals_tail(t) ? t.substr(0, t.size() - kEqualsTail.size()) : t;
}

// The row of the system's smallest everyday unit (first = 1), or -1.
int smallest_everyday_row(const std::vector<document_class::unit_record>& table, int system) {
  for (size_t r = 0; r < table.size(); ++r) {
    if (table[r].metric == metric_code(system) && table[r].first == 1) return static_cast<int>(r);
  }
  return -1;
}

// Appends a term's text, given as the parts it is joined from, to one of
// the four result texts; a term that is empty or "0" adds nothing. A
// negative term brings its own "- ".
void append_term(text& field, std::initializer_list<text_view> parts, bool negative) {
  size_t length = 0;
  text_view first;
  for (text_view part : parts) {
    if (first.empty()) first = part;
    length += part.size();
  }
  if (length == 0 || (length == 1 && first[0] == u'0')) return;
  if (!field.empty() && !negative) field += u" + ";
  for (text_view part : parts) field.append(part);
}

// A field of nothing but white space and at most one "-" reads "0".
void zero_when_empty(text& field) {
  int minus_signs = 0;
  for (char16_t c : field) {
    if (c == u'-' && ++minus_signs == 1) continue;
    if (!is_white_space(c)) return;
  }
  field = u"0";
}

}  // namespace

text document_class::recalculate_units(fraction& value, int power, int system, int mode) {
  // The sign comes back as a prefix: every unit below works on |value|.
  const bool negative = value.numerator < 0;
  if (negative) value.numerator = -value.numerator;

  text prefix;
  text symbol;
  bool powerOne = false;
  fraction rest = value;  // what the smallest unit takes: a plain number as it is
  const bool with_unit = power != 0 && mg_avg_type >= 0 && mg_avg_type < static_cast<int>(mga_units.size()) &&
                         mg_avg_unit >= 0 && mg_avg_unit < static_cast<int>(mga_units[mg_avg_type].size());
  if (with_unit) {
    // Target kind: a square of a length is shown in area units without a
    // power; the cycle and a chosen unit follow the result's kind.
    int kind = mg_avg_type;
    if ((mode == -1 || mode >= 0) && power == 2 && mg_avg_type == 0) {
      kind = 1;
      powerOne = true;
    }
    if ((mode <= -2 || mode >= 0) && mg_result_type >= 0 &&
        mg_result_type < static_cast<int>(mga_units.size()) && mg_result_type != kind) {
      kind = mg_result_type;
      powerOne = true;
    }
    const std::vector<unit_record>& table = mga_units[kind];

    // Working units per target unit, and back: B ÷ U with B the working
    // unit raised to the term's power and U the target unit (raised to it
    // too while the target kind is the working kind).
    // (The working size counts for exactness even when no unit is tried.)
    exact_unit_size(mg_avg_type, mg_avg_unit, power);
    const int target_power = kind == mg_avg_type ? power : 1;
    // Per row of the table: the ratio once asked for, and the count of
    // `value` in the unit, kept until `value` changes (the search for the
    // largest unit and the composite form ask for the same counts). A kept
    // count clears m_show_fraction again if working it out did, as working
    // it out again would.
    struct row_state {
      fraction ratio;
      fraction count;
      bool ratio_known = false;
      char counted = 0;  // 0 not yet, 1 exact, 2 inexact
    };
    // The working lists keep their storage from one term to the next
    // (nothing here runs on a second thread).
    static std::vector<row_state> rows;
    rows.assign(table.size(), row_state{});
    const auto ratio_to = [&](int row) -> const fraction& {
      row_state& r = rows[row];
      if (!r.ratio_known) {
        r.ratio = unit_ratio(mg_avg_type, mg_avg_unit, power, kind, row, target_power);
        r.ratio_known = true;
      }
      return r.ratio;
    };
    const auto value_changed = [&] {
      for (row_state& r : rows) r.counted = 0;
    };
    const auto in_unit = [&](int row) -> fraction {
      const fraction& ratio = ratio_to(row);
      row_state& r = rows[row];
      if (r.counted == 0) {
        const bool shown_exact = m_show_fraction;
        m_show_fraction = true;
        r.count = multiplication(value, ratio, true);
        r.counted = m_show_fraction ? 1 : 2;
        m_show_fraction = shown_exact;
      }
      if (r.counted == 2) m_show_fraction = false;
      return r.count;
    };
    // Whether the value fills at least one of a unit, its count in that unit
    // going to v. A count below one is only compared and then dropped, so
    // the tiny values met on the way to it (3/4″ in kilometres) say nothing
    // about whether the shown forms are exact.
    // A count whose size as a real is below one half is below one exactly
    // (the real is within a few parts in 10^15 of it; the exact count's
    // denominator is positive, whatever the signs): such a unit is passed
    // over without the exact product, which would only be dropped.
    const auto fills = [&](int row, fraction& v) {
      const bool exact = m_show_fraction;
      const fraction& ratio = ratio_to(row);
      if (std::fabs(value.numerator / value.denominator) * std::fabs(ratio.numerator / ratio.denominator) <
          0.5) {
        m_show_fraction = exact;
        return false;
      }
      v = in_unit(row);
      if (at_least_one(v)) return true;
      m_show_fraction = exact;
      return false;
    };
    fraction count;

    static std::vector<int> units;
    units.clear();
    if (mode == -1) {
      static std::vector<int> system_rows;
      system_rows.clear();
      for (size_t r = 0; r < table.size(); ++r) {
        if (table[r].metric == metric_code(system)) system_rows.push_back(static_cast<int>(r));
      }
      // The largest unit of the system that the value fills at least once;
      // the smallest row is never tried. It bounds the convert cycle.
      for (size_t k = system_rows.size(); k-- > 1;) {
        const unit_record& u = table[system_rows[k]];
        if (!fills(system_rows[k], count)) continue;
        const int rank = text_int(u.data);
        if (rank > m_max_unit) m_max_unit = rank;
        // The cycle is offered only when it has a shorter form to show: a
        // unit below the system's smallest everyday unit (a point or a
        // pica) leaves none.
        if (m_first_unit == 1 && u.first != 1 && system_rows[k] > smallest_everyday_row(table, system)) {
          m_first_unit = 0;
        }
        break;
      }
      everyday_rows(table, system, units);
    } else if (mode == -2 || mode == -3) {
      if (mode == -2) {
        if (m_first_click) {
          m_first_click = false;
          ma_units_circle.clear();
          everyday_rows(table, system, units);
          for (int row : units) {
            if (text_int(table[row].data) <= m_max_unit) ma_units_circle.push_back(row);
          }
          units.clear();
          mg_decrease = 1;
        } else {
          ++mg_decrease;
        }
        if (mg_decrease >= static_cast<int>(ma_units_circle.size())) mg_decrease = 0;
      }
      const int keep = static_cast<int>(ma_units_circle.size()) - mg_decrease;
      for (int k = 0; k < keep && k < static_cast<int>(ma_units_circle.size()); ++k) {
        if (ma_units_circle[k] >= 0 && ma_units_circle[k] < static_cast<int>(table.size())) {
          units.push_back(ma_units_circle[k]);
        }
      }
    } else if (mode >= 0 && mode < static_cast<int>(table.size())) {
      units.push_back(mode);
    }
    // A cycle step with no unit of its own (a result below the system's
    // smallest everyday unit) shows the composite form of the system
    // rather than drop the value.
    if (units.empty()) everyday_rows(table, system, units);

    // Composite form: largest unit first, each taking its whole units; the
    // smallest takes the rest, fraction and decimals included.
    for (size_t k = units.size(); k-- > 1;) {
      const unit_record& u = table[units[k]];
      if (!fills(units[k], count)) continue;
      const fraction& v = count;
      double w;
      if (v.denominator == 1) {
        w = v.numerator;
        value = whole(0);
      } else {
        w = std::floor(v.numerator / v.denominator);
        if (subtraction(v, whole(w), true).numerator != 0) {
          const fraction back = division(whole(w), ratio_to(units[k]), true);
          value = subtraction(value, back, true);
        } else {
          w = round_half_up(v.numerator / v.denominator);  // a value not in lowest terms
          value = whole(0);
        }
      }
      value_changed();
      prefix += display_value1(whole(w), power, u.short2, false, false, true, powerOne);
      prefix.push_back(u' ');
    }
    rest = value.numerator == 0 ? whole(0) : in_unit(units[0]);
    symbol = table[units[0]].short2;
  }

  // The texts of what the smallest unit takes. A value with a fraction
  // part is written as a number followed by its unit, so its fraction text
  // is the one the rounding step compares with, followed by the unit.
  const int shown_power = with_unit ? power : 0;
  const text unit_part = display_variable(symbol, shown_power, u"", powerOne);
  const auto has_fraction_part = [](const fraction& f) { return f.numerator != 0 && f.denominator != 1; };
  const text decimal = decimal_text(rest);
  fraction rounded;
  const text rest_text =
      has_fraction_part(rest) ? display_value1(rest, 0, u"", true, true, false, false) : text();
  const text rounded_fraction =
      has_fraction_part(rest) ? rounded_fraction_text(rest, rounded, rest_text) : text();
  const text rounded_decimal = rounded_decimal_text(rest);

  if (negative) prefix = m_minus + u" " + prefix;
  // Each form is the prefix, a number and the unit after it; the forms are
  // written into the result texts from their parts.
  struct number_and_unit {
    text_view number, unit;
  };
  // A value without a fraction part is written whole, with its unit.
  text own_whole, own_rounded_whole;
  const auto with_unit_text = [&](const fraction& f, const text& number, text& own) -> number_and_unit {
    if (has_fraction_part(f)) return {number, unit_part};
    own = display_value1(f, shown_power, symbol, false, false, true, powerOne);
    return {own, {}};
  };
  const number_and_unit fraction_form = with_unit_text(rest, rest_text, own_whole);
  const number_and_unit rounded_fraction_form =
      rounded_fraction.empty() ? fraction_form : with_unit_text(rounded, rounded_fraction, own_rounded_whole);
  const number_and_unit none;
  const number_and_unit decimal_form = decimal == u"0" ? none : number_and_unit{decimal, unit_part};
  number_and_unit rounded_decimal_form = decimal_form;
  if (!rounded_decimal.empty() && rounded_decimal != decimal) {
    rounded_decimal_form =
        rounded_decimal == u"0" || decimal == u"0" ? none : number_and_unit{rounded_decimal, unit_part};
  }

  append_term(m_res_fr, {prefix, fraction_form.number, fraction_form.unit}, negative);
  append_term(m_res_dec, {prefix, decimal_form.number, decimal_form.unit}, negative);
  append_term(m_res_round_fr, {prefix, rounded_fraction_form.number, rounded_fraction_form.unit}, negative);
  append_term(m_res_round_dec, {prefix, rounded_decimal_form.number, rounded_decimal_form.unit}, negative);
  zero_when_empty(m_res_fr);
  zero_when_empty(m_res_dec);
  zero_when_empty(m_res_round_fr);
  zero_when_empty(m_res_round_dec);
  return {};
}

void document_class::reset_convert_cycle() {
  ma_units_circle.clear();
  m_first_click = true;
  mg_decrease = 0;
  m_max_unit = -1;
  m_first_unit = 1;
}

void document_class::convert2system(int system) {
  for (size_t k = ma_array0.size(); k-- > 0;) {
    if (ma_array0[k].numerator == 0) continue;
    fraction v = coefficient(ma_array0[k]);
    recalculate_units(v, static_cast<int>(k), system, -1);
  }
  update_results();
}

void document_class::circle_conversion(int system) {
  int mode = -2;
  for (size_t k = ma_array0.size(); k-- > 0;) {
    if (ma_array0[k].numerator == 0) continue;
    fraction v = coefficient(ma_array0[k]);
    recalculate_units(v, static_cast<int>(k), system, mode);
    mode = -3;
  }
  update_results();
}

void document_class::convert2unit(int row) {
  if (row < 0) return;
  for (size_t k = ma_array0.size(); k-- > 0;) {
    if (ma_array0[k].numerator == 0) continue;
    fraction v = coefficient(ma_array0[k]);
    recalculate_units(v, static_cast<int>(k), 0, row);
  }
  // The conversion keys stay as they are.
  update_result_texts();
  update_show_hide_button();
}

void document_class::update_result_texts() {
  // A term or a field that overflowed in the conversion (a power of a large
  // unit in a small one) has no value to show.
  const text* fields[] = {&m_res_fr, &m_res_dec, &m_res_round_fr, &m_res_round_dec};
  for (size_t k = 0; k < 4; ++k) {
    // A field the same as one before it was looked at already.
    bool seen = false;
    for (size_t j = 0; j < k && !seen; ++j) seen = same_text(*fields[j], *fields[k]);
    if (!seen && holds_non_number(*fields[k])) {
      mg_text_webview = text(error_text::kOutOfRange);
      mg_result = u"<br>" + text(error_text::kOutOfRange);
      return;
    }
  }
  // A value that is not exact has no fraction form: its decimal stands
  // instead, and so does its rounded decimal unless the fraction step gave
  // a rounded fraction (an approximation that says so).
  if (!m_show_fraction) {
    m_res_fr = m_res_dec;
    if (mg_RF_round == 0) m_res_round_fr = m_res_round_dec;
  }
  // A result whose every coefficient is 0 converts no term and leaves the
  // four texts empty: it reads "0" under the entry and on the page alike,
  // so that the page does not end in a bare " = ".
  // The display form depends on its text alone: a rounded form equal to its
  // exact one (the usual case) is not worked out twice.
  // A form that is another's text is that form, not a copy of it.
  const auto display_of = [this](text& own, const text& field) -> const text& {
    own = update_string_format(field);
    if (own.empty()) own = u"0";
    return own;
  };
  text own_fr, own_dec, own_round_fr, own_round_dec;
  const text& fr = display_of(own_fr, m_res_fr);
  const text& dec = same_text(m_res_dec, m_res_fr) ? fr : display_of(own_dec, m_res_dec);
  const text& round_fr = same_text(m_res_round_fr, m_res_fr) ? fr : display_of(own_round_fr, m_res_round_fr);
  const text& round_dec = same_text(m_res_round_dec, m_res_dec) ? dec
                          : same_text(m_res_round_dec, m_res_round_fr)
                              ? round_fr
                              : display_of(own_round_dec, m_res_round_dec);

  // The shown result: the rounded forms, as the output format asks.
  constexpr text_view side = u" &nbsp;&nbsp;&nbsp;&nbsp;<div class=\"result2\">(";
  if (same_text(round_fr, round_dec)) {
    mg_text_webview = round_fr;
  } else if (mg_fraction_decimal == 1) {
    mg_text_webview = mg_res_format == 0 ? round_fr : round_dec;
  } else if (mg_fraction_decimal == 2) {
    mg_text_webview = round_dec;
  } else if (mg_fraction_decimal == 3) {
    mg_text_webview = round_fr;
  } else if (mg_res_format == 0) {
    mg_text_webview.assign(round_fr).append(side).append(round_dec).append(u")</div>");
  } else {
    mg_text_webview.assign(round_dec).append(side).append(round_fr).append(u")</div>");
  }

  // The detailed result: the expression, the exact forms, then a line for
  // each form that rounding changed.
  const text_view expression = without_equals_tail(mg_text2);
  text& result = mg_result;
  result.clear();
  // Written into one buffer large enough for every line.
  result.reserve(expression.size() + 3 * (fr.size() + dec.size()) + round_fr.size() + round_dec.size() + 32);
  const auto line = [&result](std::initializer_list<text_view> parts) {
    for (text_view part : parts) result.append(part);
  };
  if (same_text(fr, expression) && same_text(dec, expression)) {
    line({expression});
  } else if (same_text(fr, dec)) {
    line({expression, u" = ", fr});
  } else if (mg_res_format == 0) {
    line({expression, u" = ", fr, u" = ", dec});
  } else {
    line({expression, u" = ", dec, u" = ", fr});
  }
  if (!same_text(fr, round_fr)) line({u"<br>", fr, u" ≈ ", round_fr});
  if (!same_text(dec, round_dec) && (!same_text(fr, dec) || !same_text(round_fr, round_dec)))
    line({u"<br>", dec, u" ≈ ", round_dec});
  // mg_text2 ends in " = ", whether or not it did before.
  if (!ends_in_equals_tail(mg_text2)) mg_text2.append(kEqualsTail);
}

void document_class::update_results() {
  update_result_texts();
  // The toolbar shows the US/Metric key while mg_us_m holds, and the
  // convert-circle key too unless m_first_unit is 1.
  if (without_equals_tail(mg_text2) != u"0" && mg_result_type >= 0) mg_us_m = true;
}

}  // namespace korvane
