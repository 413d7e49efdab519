// The keys of the fraction panel: the fraction key opens and closes it, the
// keypad's digits and the panel's own keys edit the selected field, and OK
// writes the fields into the entry as "3/4" or "2_3/4".
#include "core/document_class.h"
#include "input/fraction_fields.h"
#include "input/last_key.h"

namespace korvane {

namespace {

constexpr size_t kMaxFieldChars = 9;

// A field's text as a whole number: empty is 0, leading zeros vanish. The
// fields hold at most nine digits, so the value fits.
long long field_value(const text& field) {
  long long value = 0;
  for (char16_t c : field) {
    if (c >= u'0' && c <= u'9') value = value * 10 + (c - u'0');
  }
  return value;
}

text decimal(long long value) { return ascii(std::to_string(value)); }

}  // namespace

void document_class::press_fraction_key() {
  if (mg_LastKey == last_key::panel) mg_LastKey = update_last_key();
  if (mg_LastKey == last_key::digit) {
    // The digits keyed before are the whole part.
    show_fraction(false);
  } else {
    mg_LastKey = last_key::panel;
    show_fraction(true);
  }
}

void document_class::insert_fraction_value() {
  auto& fields = ma_mg_Coefficients[0];
  const long long whole = field_value(fields[kWhole]);
  const long long numerator = field_value(fields[kNumerator]);
  const long long denominator = field_value(fields[kDenominator]);
  text value;
  if (whole != 0) {
    value = decimal(whole);
    mg_underline = mg_period = true;
  }
  if (numerator != 0) {
    if (denominator != 0) {
      const bool mixed = !value.empty() || mg_LastKey == last_key::digit;
      value += (mixed ? u"_" : u"") + decimal(numerator) + u"/" + decimal(denominator);
      mg_slash = mg_period = true;
    } else {
      // A numerator without a denominator is no number.
      mg_underline = mg_slash = mg_period = false;
    }
  } else {
    mg_underline = mg_period = false;
  }
  if (!value.empty()) {
    if (mg_text.empty() || mg_text == kEmptyEntry) {
      mg_text = value;
    } else {
      mg_text += value;
    }
    mg_LastKey = last_key::digit;
  } else {
    mg_LastKey = update_last_key();
  }
  if (m_isfraction) show_fraction(false);  // closing works the last key out again
  for (text& field : fields) field.clear();
}

bool document_class::press_fraction_panel_key(key_action action, const text& label) {
  if (action == key_action::fraction) {
    press_fraction_key();
    return true;
  }
  if (action == key_action::fraction_ok) {
    if (!m_isfraction) return true;
    insert_fraction_value();
    return true;
  }
  if (!m_isfraction) return false;
  auto& fields = ma_mg_Coefficients[0];
  if (action == key_action::clear) {
    for (text& field : fields) field.clear();
    for (int column = 0; column < 3; ++column) update_field_text(column);
    return true;
  }
  const bool edits =
      action == key_action::digit || action == key_action::backspace || action == key_action::clear_entry;
  if (!edits) return false;
  const int column = mg_selected_index2;
  if (column < 0 || column >= static_cast<int>(fields.size())) return true;
  text& field = fields[column];
  if (action == key_action::digit) {
    if (field.size() < kMaxFieldChars) field += label;
  } else if (action == key_action::backspace) {
    if (!field.empty()) field.pop_back();
  } else {
    field.clear();
  }
  update_field_text(column);
  return true;
}

}  // namespace korvane
