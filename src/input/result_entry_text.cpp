#include "input/result_entry_text.h"

#include "core/text_scan.h"

namespace korvane {

namespace {

constexpr text_view kSideForm = u"<div class=\"result2\">";
constexpr text_view kDivEnd = u"</div>";

bool is_digits(text_view t) {
  if (t.empty()) return false;
  for (char16_t c : t) {
    if (!is_digit(c)) return false;
  }
  return true;
}

bool is_unit_symbol(text_view t) {
  const text mark = u"!" + text(t) + u"!";
  return unit_mark_length(mark, 0) == mark.size();
}

// Replaces every element open + content + close whose content passes
// `accept` by before + content + after.
template <typename Accept>
text rewrite_elements(const text& t, text_view open, text_view close, text_view before, text_view after,
                      Accept accept) {
  text out;
  size_t from = 0;
  while (true) {
    const size_t start = t.find(open, from);
    if (start == text::npos) break;
    const size_t content = start + open.size();
    const size_t end = t.find(close, content);
    if (end == text::npos) break;
    const text_view inside = text_view(t).substr(content, end - content);
    out.append(t, from, start - from);
    if (accept(inside)) {
      out.append(before).append(inside).append(after);
    } else {
      out.append(t, start, end + close.size() - start);
    }
    from = end + close.size();
  }
  out.append(t, from, text::npos);
  return out;
}

}  // namespace

text without_tags(const text& t) {
  text out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'<') {
      const size_t end = t.find(u'>', i);
      if (end != text::npos) {
        i = end;
        continue;
      }
    }
    out.push_back(t[i]);
  }
  return out;
}

text entry_from_result_value(const text& html) {
  text t = html;
  const size_t side = t.find(kSideForm);
  const size_t last_end = t.rfind(kDivEnd);
  if (side != text::npos && last_end != text::npos && last_end >= side) {
    t.erase(side, last_end + kDivEnd.size() - side);
  }
  t = rewrite_elements(t, u"<div class=\"unit\">", kDivEnd, u"!", u"!", is_unit_symbol);
  t = rewrite_elements(t, u"<div class=\"wholenumber\">", kDivEnd, u"", u"_", is_digits);
  t = rewrite_elements(t, u"<sup>", u"</sup>", u"^", u"", is_digits);
  return without_blanks_between_measures(replace_all(without_tags(t), u"&nbsp;", u""));
}

// White space removed. Units side by side are one measure ("2!yd!2!′!"),
// but a unit raised to a power is no such part: "1!yd!^3 1.13!″!^3" is
// 1 cubic yard and 1.13 cubic inches, so the next number joins it with the
// term's sign rather than running into its exponent ("^31.13").
text without_blanks_between_measures(const text& t) {
  text out;
  out.reserve(t.size());
  bool negative = false;  // the sign of the term being written
  for (size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (!is_white_space(c)) {
      if ((c == u'+' || c == u'-') && !is_exponent_sign(t, i)) negative = c == u'-';
      out.push_back(c);
      continue;
    }
    const size_t next = skip_white_space(t, i);
    size_t power = out.size();
    while (power > 0 && is_digit(out[power - 1])) --power;
    const bool after_unit_power =
        power < out.size() && power >= 2 && out[power - 1] == u'^' && out[power - 2] == u'!';
    if (after_unit_power && next < t.size() && is_digit(t[next])) out.push_back(negative ? u'-' : u'+');
    i = next - 1;
  }
  return out;
}

size_t result_sign_start(const text& entry) {
  const size_t equals = entry.rfind(u'=');
  if (equals == text::npos) return text::npos;
  return equals > 0 && entry[equals - 1] == u' ' ? equals - 1 : equals;
}

}  // namespace korvane
