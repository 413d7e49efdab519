#include "present/spoken_text.h"

#include "core/text_scan.h"
#include "present/plain_text.h"

namespace korvane {

namespace {

bool ends_with(const text& t, text_view end) {
  return t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0;
}

// The words of the signs between values.
const char16_t* sign_words(char16_t c) {
  switch (c) {
    case u'+':
      return u"plus";
    case u'-':
    case u'\u2212':  // minus sign
    case u'\u2011':  // the no-break hyphen of negative results
      return u"minus";
    case u'×':
      return u"times";
    case u'÷':
      return u"divided by";
    case u'=':
      return u"equals";
    case u'≈':
      return u"is about";
    case u'√':
      return u"square root of";
    case u'π':
      return u"pi";
    case u'(':
      return u"open parenthesis";
    case u')':
      return u"close parenthesis";
    default:
      return nullptr;
  }
}

// Letters of a word: unit symbols ("sq.ft", "m²", "mm"), function names and
// the words of error texts.
bool is_word_char(char16_t c) {
  return is_ascii_letter(c) || c == u'.' || c == u'²' || c == u'³' ||
         (c >= 0xC0 && c < 0x2000 && c != u'×' && c != u'÷' && c != u'π');
}

bool is_line_end(char16_t c) { return c == u'\r' || c == u'\n'; }

// Words the page shows that a listener wants spelled out.
const char16_t* named_word(const text& w) {
  if (w == u"sin") return u"sine";
  if (w == u"cos") return u"cosine";
  if (w == u"tan") return u"tangent";
  if (w == u"RAD" || w == u"rad") return u"radians";
  if (w == u"DEG" || w == u"deg") return u"degrees";
  return nullptr;
}

bool all_upper(const text& w) {
  for (char16_t c : w) {
    if (!is_upper_letter(c)) return false;
  }
  return w.size() > 1;
}

text lower_case(text w) {
  for (char16_t& c : w) c = to_lower_ascii(c);
  return w;
}

class speaker {
 public:
  speaker(const text& plain, const std::vector<unit_name>& units) : t_(plain), units_(units) {}

  text run() {
    while (i_ < t_.size()) {
      const char16_t c = t_[i_];
      if (!is_white_space(c)) after_sign_ = false;
      if (is_line_end(c)) {
        end_sentence();
        ++i_;
      } else if (is_white_space(c)) {
        ++i_;
      } else if (is_digit(c) || (c == u'.' && i_ + 1 < t_.size() && is_digit(t_[i_ + 1]))) {
        number();
      } else if (c == u'^' || c == u'\u2191') {
        ++i_;
        power();
      } else if (const char16_t* words = sign_words(c)) {
        say(words);
        value_ = value_kind::none;
        after_sign_ = true;
        ++i_;
      } else if (c == u'′' || c == u'″' || is_word_char(c)) {
        word();
      } else if (c == u':' || c == u',') {
        out_ += c;
        ++i_;
      } else {
        say(text(1, c));
        ++i_;
      }
    }
    return out_;
  }

 private:
  // What the last value said decides the number of the unit after it.
  enum class value_kind { none, one, other };

  void say(const text& words) {
    if (!out_.empty() && out_.back() != u' ') out_ += u' ';
    out_ += words;
  }

  void end_sentence() {
    // "5 + 2 =" on one line and its value on the next are one sentence.
    if (after_sign_) return;
    while (!out_.empty() && out_.back() == u' ') out_.pop_back();
    if (!out_.empty() && out_.back() != u'.' && out_.back() != u':') out_ += u'.';
    value_ = value_kind::none;
  }

  text digits_from(size_t& at) const {
    const size_t start = at;
    at = skip_digits(t_, at);
    if (at < t_.size() && t_[at] == u'.' && at + 1 < t_.size() && is_digit(t_[at + 1])) {
      at = skip_digits(t_, at + 1);
    }
    return t_.substr(start, at - start);
  }

  // A number, a fraction a/b, a mixed number (a whole part, a blank or
  // "_", and a fraction) or a number in exponent notation.
  void number() {
    const text whole = digits_from(i_);
    if (i_ + 1 < t_.size() && t_[i_] == u'/' && is_digit(t_[i_ + 1])) {
      ++i_;
      const text denominator = digits_from(i_);
      say(whole + u"/" + denominator);
      value_ = proper(whole, denominator) ? value_kind::one : value_kind::other;
      return;
    }
    // A fraction right after the whole part belongs to it.
    size_t next = i_;
    while (next < t_.size() && (t_[next] == u' ' || t_[next] == u'_')) ++next;
    if (next > i_ && next < t_.size() && is_digit(t_[next])) {
      size_t at = next;
      const text numerator = digits_from(at);
      if (at + 1 < t_.size() && t_[at] == u'/' && is_digit(t_[at + 1])) {
        ++at;
        const text denominator = digits_from(at);
        say(whole + u" and " + numerator + u"/" + denominator);
        value_ = value_kind::other;
        i_ = at;
        return;
      }
    }
    // Exponent notation: "1e+21" is 1 times 10 to the power of 21.
    if (i_ + 1 < t_.size() && (t_[i_] == u'e' || t_[i_] == u'E')) {
      size_t at = i_ + 1;
      const bool negative = t_[at] == u'-';
      if (t_[at] == u'+' || t_[at] == u'-') ++at;
      if (at < t_.size() && is_digit(t_[at])) {
        const size_t start = at;
        at = skip_digits(t_, at);
        say(whole + u" times 10 to the power of " + (negative ? text(u"minus ") : text()) +
            t_.substr(start, at - start));
        value_ = value_kind::other;
        i_ = at;
        return;
      }
    }
    say(whole);
    value_ = whole == u"1" ? value_kind::one : value_kind::other;
  }

  static bool proper(const text& numerator, const text& denominator) {
    if (numerator.size() != denominator.size()) return numerator.size() < denominator.size();
    return numerator < denominator;
  }

  // A power after "^" or a superscript: "squared", "cubed" or "to the power of n".
  void power() {
    i_ = skip_white_space(t_, i_);
    const size_t start = i_;
    i_ = skip_digits(t_, i_);
    const text n = t_.substr(start, i_ - start);
    if (n == u"2") {
      say(u"squared");
    } else if (n == u"3") {
      say(u"cubed");
    } else {
      say(u"to the power of");
      if (!n.empty()) say(n);
    }
    value_ = value_kind::none;
  }

  const unit_name* unit_of(const text& symbol) const {
    for (const unit_name& u : units_) {
      if (u.symbol == symbol) return &u;
    }
    return nullptr;
  }

  void word() {
    size_t end = i_ + 1;
    if (t_[i_] != u'′' && t_[i_] != u'″') end = skip_while(t_, i_, is_word_char);
    text w = t_.substr(i_, end - i_);
    i_ = end;
    const unit_name* unit = unit_of(w);
    // A full stop after a word ends a sentence, not the symbol.
    bool full_stop = false;
    if (!unit && w.size() > 1 && w.back() == u'.') {
      w.pop_back();
      unit = unit_of(w);
      full_stop = true;
    }
    if (unit) {
      say(spoken_unit(unit->label, value_ == value_kind::one));
    } else if (const char16_t* named = named_word(w)) {
      say(named);
    } else if (all_upper(w)) {
      say(lower_case(w));  // "ERROR: DIVISION BY ZERO" is spoken, not spelled
    } else {
      say(w);
    }
    if (full_stop) end_sentence();
    value_ = value_kind::none;
  }

  const text& t_;
  const std::vector<unit_name>& units_;
  size_t i_ = 0;
  text out_;
  value_kind value_ = value_kind::none;
  bool after_sign_ = false;  // the last thing said was a sign
};

}  // namespace

text spoken_unit(const text& label, bool singular) {
  text name = lower_case(label);
  if (singular) return name;
  if (ends_with(name, u"foot")) return name.substr(0, name.size() - 4) + u"feet";
  if (ends_with(name, u"inch")) return name + u"es";
  return name + u"s";
}

text spoken_words(const text& html, const std::vector<unit_name>& units) {
  // A superscript is a power; its end separates it from what follows.
  text marked = replace_all(html, u"<sup>", u"\u2191");
  marked = replace_all(marked, u"</sup>", u" ");
  const text plain = plain_text_of_page(marked);
  text words = speaker(plain, units).run();
  while (!words.empty() && (words.back() == u' ' || words.back() == u'.')) words.pop_back();
  return words;
}

}  // namespace korvane
