// Ctrl/⌘+V: the clipboard's text typed key by key, each key only while the
// keypad would take it, so a pasted entry is as well formed, and as long,
// as a keyed one. What the keypad has no key for is skipped.
#include "core/document_class.h"
#include "core/text_scan.h"
#include "input/fraction_fields.h"

namespace korvane {

namespace {

// The keypad label of a sign or mark; empty for none.
text sign_label(char16_t c) {
  switch (c) {
    case u'+':
    case u'.':
    case u'^':
    case u'(':
    case u')':
    case u'×':
    case u'÷':
    case u'-':
      return text(1, c);
    case u'\u2212':  // minus sign
    case u'\u2011':  // no-break hyphen
      return u"-";
    case u'*':
      return u"×";
    case u'/':
      return u"÷";
    case u'\'':
    case u'′':
      return u"ft";
    case u'"':
    case u'″':
      return u"in";
    default:
      return {};
  }
}

bool is_unit_char(char16_t c) { return is_ascii_letter(c) || c == u'.' || c == u'²' || c == u'³'; }

}  // namespace

void document_class::paste_text(const text& t) {
  if (ma_btns.empty() || m_scene != 0) return;
  event_scope event(*this);
  if (!mg_keyboard) button_show();
  const auto tap_digits = [this](text_view digits) {
    for (char16_t d : digits) tap_keypad_label(text(1, d));
  };
  size_t i = 0;
  while (i < t.size()) {
    const char16_t c = t[i];
    if (is_digit(c)) {
      const size_t end = skip_digits(t, i);
      const bool fraction = end + 1 < t.size() && t[end] == u'/' && is_digit(t[end + 1]);
      if (!fraction) {
        tap_digits(text_view(t).substr(i, end - i));
        i = end;
        continue;
      }
      // "3/4", or "3 1/2" after a whole part: keyed in the fraction panel,
      // which takes digits typed just before as the whole part.
      const size_t denominator_end = skip_digits(t, end + 1);
      if (!m_isfraction) tap_keypad_label(u"0|0");
      if (m_isfraction) {
        tap_digits(text_view(t).substr(i, end - i));
        tap_event field;
        field.name = u"fraction_0_2";
        field_select(field);
        tap_digits(text_view(t).substr(end + 1, denominator_end - end - 1));
        tap_event ok;
        ok.id = m_fr_ok;
        ok.name = u"m_fr_ok";
        ok.label = u"OK";
        btn_Click(ok);
      }
      i = denominator_end;
      continue;
    }
    // Digits before a blank and a fraction are its whole part (above).
    if (is_white_space(c)) {
      ++i;
      continue;
    }
    if (const text label = sign_label(c); !label.empty()) {
      tap_keypad_label(label);
      ++i;
      continue;
    }
    if (is_ascii_letter(c)) {
      // A unit by its key label ("ft", "sq.ft", "mm²"), a full stop after it allowed.
      const size_t end = skip_while(t, i, is_unit_char);
      text name = t.substr(i, end - i);
      i = end;
      if (keypad_cell_of(name, mg_current_keyboard) < 0 && name.size() > 1 && name.back() == u'.') {
        name.pop_back();
      }
      const int cell = keypad_cell_of(name, mg_current_keyboard);
      if (cell >= 0 && shown_key(cell).type == key_type::unit) tap_keypad_label(name);
      continue;
    }
    ++i;  // nothing on the keypad
  }
}

}  // namespace korvane
