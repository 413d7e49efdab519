// The display form of an evaluation-form text: HTML with stacked
// fractions, whole parts of mixed numbers, superscript powers and unit
// blocks, built from the fragment table.
#include <algorithm>

#include "core/document_class.h"
#include "core/fragment_rows.h"
#include "core/text_scan.h"

namespace korvane {

namespace {

// Characters of a number as it may stand in a display text: digits, the
// point, and the "e" and "+" of exponent notation.
bool is_display_number_char(char16_t c) { return is_digit(c) || c == u'.' || c == u'+' || c == u'e'; }

// The end of the run of number characters that starts at `i` and ends at a
// `mark`, or npos: `i` must be the run's first character.
size_t number_run_ending_at(text_view s, size_t i, char16_t mark) {
  if (!is_display_number_char(s[i]) || (i > 0 && is_display_number_char(s[i - 1]))) return text_view::npos;
  const size_t end = skip_while(s, i, is_display_number_char);
  return end < s.size() && s[end] == mark ? end : text_view::npos;
}

// One rewriting step on `t` in place: at each position `match` either
// gives the end of a match starting there (and writes its replacement) or
// npos. Text without a match is copied; matches are taken from the left and
// do not overlap. Until the first match nothing is copied, so a text the
// step leaves as it is costs one scan. A step whose every match starts
// with one character (`start`) is tried only where that character stands.
constexpr char16_t kAnywhere = 0;

constexpr text_view kUnitOpen = u"<div class=\"unit\">";
constexpr text_view kUnitClose = u"</div>";
// The buffers of the steps, kept from one call to the next so that after
// the first few calls no step allocates (nothing here runs on a second
// thread, and no step calls the display form again): the text worked on,
// the text a step writes, which then trades places with it, and the
// replacement of one match.
text working_text;
text rewritten_text;
text match_piece;

// Where a step's matches may start: anywhere, at one character, or (for a
// step that matches a run of number characters ending at one character) at
// the first character of such a run.
enum class starts { at_char, at_run_before_char };

template <typename Match>
void rewrite(text& t, char16_t start, Match match, starts where = starts::at_char) {
  const text_view s = t;
  const auto next = [s, start, where](size_t from) {
    if (start == kAnywhere) return from;
    for (size_t at = find_char(s, start, from); at != text_view::npos; at = find_char(s, start, at + 1)) {
      if (where == starts::at_char) return at;
      // A run that starts before `from` was tried at its start already (or
      // lies in a match).
      const size_t begin = run_start(s, at, is_display_number_char);
      if (begin < at && begin >= from) return begin;
    }
    return s.size();
  };
  // A match writes its replacement to `piece`; the text before it is
  // copied a run at a time.
  text& out = rewritten_text;
  out.clear();
  text& piece = match_piece;
  piece.clear();
  size_t copied = 0;
  bool matched = false;
  for (size_t i = next(0); i < s.size();) {
    const size_t end = match(s, i, piece);
    if (end == text_view::npos) {
      i = next(i + 1);
    } else {
      // Room for the usual growth (a stacked fraction adds some 120 code
      // units, a superscript 11) without growing again.
      if (!matched) out.reserve(2 * s.size() + 192);
      matched = true;
      out.append(s.substr(copied, i - copied)).append(piece);
      piece.clear();
      copied = end;
      i = next(end);
    }
  }
  if (!matched) return;
  out.append(s.substr(copied));
  t.swap(out);
}

template <typename Match>
void rewrite_when(bool needed, text& t, char16_t start, Match match, starts where = starts::at_char) {
  if (needed) rewrite(t, start, match, where);
}

// The characters some step of the display form needs, one flag each: a
// text without them matches nowhere in that step, which would only copy
// it. They are looked for once, in the text as it comes: no step writes
// what another step needs. (A fraction's "/" has a digit, a point, a "+"
// or an "e" after it; the "/" of the tags the steps write has a letter or
// a "<", and so does that of a fraction already in its HTML form.)
// Each is looked for by the block search: the texts are mostly markup.
struct needed_chars {
  bool fraction_slash = false, caret = false, mark = false, bar = false, joint = false;
  bool none() const { return !fraction_slash && !caret && !mark && !bar && !joint; }
  explicit needed_chars(text_view t) {
    caret = contains_char(t, u'^');
    mark = contains_char(t, u'!');
    bar = contains_char(t, u'|');
    joint = contains_char(t, u'_');
    for (size_t i = find_char(t, u'/'); i != text_view::npos && !fraction_slash;
         i = find_char(t, u'/', i + 1)) {
      fraction_slash = i + 1 < t.size() && is_display_number_char(t[i + 1]);
    }
  }
};

// End of digits "/" digits starting at `pos`, or npos.
size_t simple_fraction_end(text_view t, size_t pos) {
  const size_t numerator_end = skip_digits(t, pos);
  if (numerator_end == pos || numerator_end >= t.size() || t[numerator_end] != u'/') return text_view::npos;
  const size_t denominator_end = skip_digits(t, numerator_end + 1);
  return denominator_end > numerator_end + 1 ? denominator_end : text_view::npos;
}

// End of a fraction with or without a whole part ("1_1/2", "3/4").
size_t fraction_end(text_view t, size_t pos) {
  const size_t whole_end = skip_digits(t, pos);
  if (whole_end > pos && whole_end < t.size() && t[whole_end] == u'_') {
    const size_t end = simple_fraction_end(t, whole_end + 1);
    if (end != text_view::npos) return end;
  }
  return simple_fraction_end(t, pos);
}

// End of an optional "-" and at least one digit at `pos`, or npos.
size_t signed_digits_end(text_view t, size_t pos) {
  const size_t digits = pos < t.size() && t[pos] == u'-' ? pos + 1 : pos;
  if (digits >= t.size() || !is_digit(t[digits])) return text_view::npos;
  return skip_digits(t, digits);
}

// Steps 4, 7 and 8 below in one pass. Each step only replaces
// what it matches: a unit mark, from its "!" to its "!"; a run of number
// characters with the "_" after it; a run, its "/" and the run after it.
// A replacement begins with "<" and ends with ">", which are no number
// characters, just as a mark begins and ends with "!" and a whole part
// ends with "_": so the runs of number characters outside the
// replacements, where they start and where they end, are the same in the
// text as each step meets it as in the text as it comes. No step matches
// inside a replacement either: a unit block holds no "_", and none of its
// runs ends at a "/" (the "/" of its tags has "<" before it); nor does a
// whole part's block. So a step's matches are those it would find in the
// text as it comes, outside the matches of the steps before it, and one
// pass from the left finds them, trying at each place the earlier step
// first. The one place where a later match would start before an earlier
// one: a run ending at "/" whose run after it ends at "_" (a whole part,
// "1/2_3"); step 7 takes that run, so step 8 finds no fraction there.
void marks_whole_parts_and_fractions(const document_class& d, text& t) {
  const text_view s = t;
  text& out = rewritten_text;
  out.clear();
  out.reserve(2 * s.size() + 192);
  // Every match starts at a "!" or ends a run at a "_" or a "/": the places
  // of the next of each are kept, and the text between is copied a run at
  // a time.
  size_t copied = 0;
  const auto replace_up_to = [&](size_t at) { out.append(s.substr(copied, at - copied)); };
  size_t next_mark = find_char(s, u'!'), next_joint = find_char(s, u'_'), next_bar = find_char(s, u'/');
  for (size_t from = 0;;) {
    if (next_mark < from) next_mark = find_char(s, u'!', from);
    if (next_joint < from) next_joint = find_char(s, u'_', from);
    if (next_bar < from) next_bar = find_char(s, u'/', from);
    const size_t at = std::min(next_mark, std::min(next_joint, next_bar));
    if (at == text_view::npos) break;
    if (at == next_mark) {
      const size_t length = unit_mark_length(s, at);
      from = at + 1;
      if (length == 0) continue;
      replace_up_to(at);
      out.append(kUnitOpen).append(unit_mark_symbol(s.substr(at, length))).append(kUnitClose);
      copied = from = at + length;
      continue;
    }
    // The run of number characters before the "_" or "/"; one that starts
    // before `from` is the end of a fraction taken already.
    const size_t begin = run_start(s, at, is_display_number_char);
    if (begin == at || begin < from) {
      from = at + 1;
      continue;
    }
    if (at == next_joint) {
      replace_up_to(begin);
      out.append(d.fragment(fragment_row::whole_open))
          .append(s.substr(begin, at - begin))
          .append(d.fragment(fragment_row::whole_close));
      copied = from = at + 1;
      continue;
    }
    const size_t end = skip_while(s, at + 1, is_display_number_char);
    const bool whole_part_after = end < s.size() && s[end] == u'_';
    if (end == at + 1 || whole_part_after) {
      from = at + 1;
      continue;
    }
    replace_up_to(begin);
    d.append_stacked_fraction(out, s.substr(begin, at - begin), s.substr(at + 1, end - at - 1));
    copied = from = end;
  }
  if (copied == 0) return;
  replace_up_to(s.size());
  t.swap(out);
}

// Writes a superscript of `digits` to `out`.
void append_superscript(const document_class& d, text& out, text_view digits) {
  out.append(d.fragment(fragment_row::sup_open)).append(digits).append(d.fragment(fragment_row::sup_close));
}

// Steps 1 to 3 of the display form.
void steps_before_marks(const document_class& d, text& t, const needed_chars& has) {
  // 1. "/2x" keeps its "x" apart from the denominator.
  rewrite_when(has.fraction_slash, t, u'/', [](text_view s, size_t i, text& out) {
    if (s[i] != u'/') return text_view::npos;
    const size_t end = skip_digits(s, i + 1);
    if (end == i + 1 || end >= s.size() || s[end] != u'x') return text_view::npos;
    out.append(s.substr(i, end - i)).push_back(u' ');
    return end;
  });

  // 2. A fraction raised to a power is put in parentheses.
  rewrite_when(has.caret && has.fraction_slash, t, kAnywhere, [](text_view s, size_t i, text& out) {
    if (!is_digit(s[i])) return text_view::npos;
    const size_t end = fraction_end(s, i);
    if (end == text_view::npos) return text_view::npos;
    const size_t power = skip_white_space(s, end);
    if (power >= s.size() || s[power] != u'^') return text_view::npos;
    out.append(u"(").append(s.substr(i, end - i)).append(u")");
    return end;
  });

  // 3. A power after a unit mark of lower-case letters goes up against the
  // mark ("5!ft!^2"). All its digits go up: taking only the first would
  // show "5!ft!^23" as 5 ft² followed by a 3.
  rewrite_when(has.caret && has.mark, t, kAnywhere, [&](text_view s, size_t i, text& out) {
    if (!is_number_char(s[i])) return text_view::npos;
    const size_t mark = skip_while(s, i, is_number_char);
    const size_t mark_length = unit_mark_length(s, mark);
    if (mark == i || mark_length == 0 || !unit_mark_is_lower_case(s.substr(mark, mark_length))) {
      return text_view::npos;
    }
    const size_t power = skip_white_space(s, mark + mark_length);
    if (power >= s.size() || s[power] != u'^') return text_view::npos;
    const size_t digits = skip_white_space(s, power + 1);
    const size_t end = signed_digits_end(s, digits);
    if (end == text_view::npos) return text_view::npos;
    out.append(s.substr(i, mark + mark_length - i));
    append_superscript(d, out, s.substr(digits, end - digits));
    return end;
  });
}

// Step 4.
void unit_marks_step(text& t, const needed_chars& has) {
  // 4. Unit marks become unit blocks.
  rewrite_when(has.mark, t, u'!', [](text_view s, size_t i, text& out) {
    if (s[i] != u'!') return text_view::npos;
    const size_t length = unit_mark_length(s, i);
    if (length == 0) return text_view::npos;
    out.append(kUnitOpen).append(unit_mark_symbol(s.substr(i, length))).append(kUnitClose);
    return i + length;
  });
}

// Steps 5 and 6.
void power_steps(const document_class& d, text& t, const needed_chars& has) {
  // 5. Powers written with "^" and digits become superscripts; a "^" before
  // anything else (a group) stays as it is.
  rewrite_when(has.caret, t, kAnywhere, [&](text_view s, size_t i, text& out) {
    if (s[i] != u'^' && !is_white_space(s[i])) return text_view::npos;
    const size_t power = skip_white_space(s, i);
    if (power >= s.size() || s[power] != u'^') return text_view::npos;
    const size_t digits = skip_white_space(s, power + 1);
    const size_t end = signed_digits_end(s, digits);
    if (end == text_view::npos) return text_view::npos;
    append_superscript(d, out, s.substr(digits, end - digits));
    return end;
  });

  // 6. The unit power "|" of reduction texts.
  rewrite_when(has.bar, t, u'|', [&](text_view s, size_t i, text& out) {
    if (s[i] != u'|') return text_view::npos;
    const size_t end = signed_digits_end(s, i + 1);
    if (end == text_view::npos) return text_view::npos;
    append_superscript(d, out, s.substr(i + 1, end - i - 1));
    return end;
  });
}

// Steps 7 and 8.
void whole_part_and_fraction_steps(const document_class& d, text& t, const needed_chars& has) {
  // 7. The whole part of a mixed number.
  // (Steps 7 and 8 look at each run of number characters from its first
  // character only, and only at a run that ends at its "_" or "/": from any
  // later character the run ends at the same place, so a match there would
  // have been a match from the first.)
  rewrite_when(
      has.joint, t, u'_',
      [&](text_view s, size_t i, text& out) {
        const size_t end = number_run_ending_at(s, i, u'_');
        if (end == text_view::npos) return text_view::npos;
        out.append(d.fragment(fragment_row::whole_open))
            .append(s.substr(i, end - i))
            .append(d.fragment(fragment_row::whole_close));
        return end + 1;
      },
      starts::at_run_before_char);

  // 8. Stacked fractions.
  rewrite_when(
      has.fraction_slash, t, u'/',
      [&](text_view s, size_t i, text& out) {
        const size_t bar = number_run_ending_at(s, i, u'/');
        if (bar == text_view::npos) return text_view::npos;
        const size_t end = skip_while(s, bar + 1, is_display_number_char);
        if (end == bar + 1) return text_view::npos;
        d.append_stacked_fraction(out, s.substr(i, bar - i), s.substr(bar + 1, end - bar - 1));
        return end;
      },
      starts::at_run_before_char);
}

// The steps of update_string_format. Kept out of line: the browser compiles
// a function whole at its first call, and the steps are some kilobytes of
// code that a plain number, as the entry is at the start and mostly while
// it is keyed, never runs.
[[gnu::noinline]] void display_form_steps(const document_class& d, text& t, const needed_chars& has) {
  steps_before_marks(d, t, has);
  power_steps(d, t, has);
  if (has.mark || has.joint || has.fraction_slash) marks_whole_parts_and_fractions(d, t);
}

}  // namespace

// The steps one after another.
text document_class::update_string_format_by_steps(const text& input) {
  text& t = working_text;
  t.assign(input);
  const needed_chars has(t);
  steps_before_marks(*this, t, has);
  unit_marks_step(t, has);
  power_steps(*this, t, has);
  whole_part_and_fraction_steps(*this, t, has);
  return t;
}

// The unit marks are made blocks after the powers: steps 5 and 6 match
// blanks, "^", "|", "-" and digits, which no unit mark holds, and step 4
// writes one blank of its own, before "class", where no power begins; so
// neither step changes what the other matches. Then steps 4, 7 and 8 go
// in one pass.
// A text with none of the characters the steps look for is its own
// display form.
text document_class::update_string_format(const text& input) {
  text& t = working_text;
  t.assign(input);
  const needed_chars has(t);
  if (!has.none()) display_form_steps(*this, t, has);
  return t;
}

}  // namespace korvane
