// korvane-batch --keys: each line is a key sequence, tapped on the
// headless main screen (upright) as a person taps it, in one calculator for
// the whole run. Labels are separated by blanks and read as the keys show
// them; a run of digits taps its digits one by one. A key that is on
// another keyboard is reached with the keyboard switch, a keypad key under
// the result page by first showing the keypad.
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/text_scan.h"
#include "json.h"
#include "line_reader.h"
#include "modes.h"
#include "present/plain_text.h"
#include "session.h"

namespace korvane::batch {

namespace {

// Toolbar keys by the names a key line gives them.
struct toolbar_name {
  text_view word;
  text_view button;
};
constexpr toolbar_name kToolbar[] = {
    {u"undo", u"btn_undo"},       {u"back", u"btn_back"},
    {u"forward", u"btn_forward"}, {u"history", u"btn_history"},
    {u"US/Metric", u"btn_us_m"},  {u"circle", u"btn_convert_circle"},
    {u"show/hide", u"show_hide"}, {u"clearhistory", u"btn_clearhistory"},
    {u"settings", u"btn_info"},   {u"email", u"email"},
};

// One tap of a key line: a toolbar button by name, or a keypad label.
struct key_tap {
  text word;    // as the line gives it
  text button;  // a toolbar button's name, empty for a keypad key
  text label;   // the keypad label
};

bool is_digits(const text& t) {
  for (char16_t c : t) {
    if (c < u'0' || c > u'9') return false;
  }
  return !t.empty();
}

// The taps of a line, or the first word that names no key.
std::vector<key_tap> taps_of(const text& line, const document_class& app, text& unknown) {
  std::vector<key_tap> taps;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == u' ' || line[i] == u'\t') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && line[end] != u' ' && line[end] != u'\t') ++end;
    const text word = line.substr(i, end - i);
    i = end;
    if (is_digits(word)) {
      for (char16_t c : word) taps.push_back({text(1, c), {}, text(1, c)});
      continue;
    }
    bool toolbar = false;
    for (const auto& t : kToolbar) {
      if (word == t.word) {
        taps.push_back({word, text(t.button), {}});
        toolbar = true;
      }
    }
    if (toolbar) continue;
    const text label = word == u"bksp" ? text(u"`") : word;
    bool somewhere = false;
    for (int k = 0; k < app.mg_keyboard_num; ++k) somewhere = somewhere || app.keypad_cell_of(label, k) >= 0;
    if (!somewhere) {
      unknown = word;
      return {};
    }
    taps.push_back({word, {}, label});
  }
  return taps;
}

// Taps one key as a person reaches it; false when it is not there or
// does not take the tap.
bool reach_and_tap(session& calculator, const key_tap& t) {
  document_class& app = calculator.app();
  headless_toolkit& tk = calculator.toolkit();
  if (!t.button.empty()) {
    const headless_element* e = tk.find_by_name(t.button);
    return e && tk.tap(e->id);
  }
  // Another keyboard: switch to it as a person would.
  for (int turns = 0; turns < app.mg_keyboard_num && app.keypad_cell_of(t.label, app.mg_current_keyboard) < 0;
       ++turns) {
    if (const headless_element* u = tk.find_by_name(u"u")) tk.tap(u->id);
  }
  const int cell = app.keypad_cell_of(t.label, app.mg_current_keyboard);
  if (cell < 0 || cell >= static_cast<int>(app.ma_btns.size())) return false;
  // The result page covers the keypad: show it first.
  if (!app.mg_keyboard) {
    if (const headless_element* show = tk.find_by_name(u"show_hide")) tk.tap(show->id);
  }
  return tk.tap(app.ma_btns[cell]);
}

// Taps one key; false when the key was there but did not react: hidden,
// disabled, or refused by the entry's length limit.
bool tap(session& calculator, const key_tap& t) {
  const int refused_before = calculator.app().m_refused_keys;
  return reach_and_tap(calculator, t) && calculator.app().m_refused_keys == refused_before;
}

// What the entry display reads: the page's body as plain text, without
// the line ends around it.
text entry_display_text(headless_toolkit& tk) {
  const headless_element* view = tk.find_by_name(u"m_text_webview");
  if (!view) return {};
  const size_t head_end = view->page.find(u"</head>");
  const text body = head_end == text::npos ? view->page : view->page.substr(head_end);
  return trim_white_space(plain_text_of_page(body));
}

}  // namespace

int run_key_mode(const options& opts, std::istream& in, std::ostream& out) {
  session calculator(opts.app);
  line_reader reader(in, kMaxLineBytes);
  for (input_line line; reader.next(line);) {
    if (line.too_long || !is_valid_utf8(line.bytes)) {
      const char* error = line.too_long ? "line longer than 4096 bytes" : "line is not valid UTF-8";
      out << json_object().add("keys", from_utf8(line.bytes)).add("error", error).str() << '\n';
      end_answer(out, reader);
      if (!out) return kOutputFailed;
      continue;
    }
    const text keys = from_utf8(line.bytes);
    text unknown;
    const std::vector<key_tap> taps = taps_of(keys, calculator.app(), unknown);
    if (!unknown.empty()) {
      out << json_object().add("keys", keys).add("error", "no key \"" + to_utf8(unknown) + "\"").str()
          << '\n';
      end_answer(out, reader);
      if (!out) return kOutputFailed;
      continue;
    }
    std::optional<text> disabled;
    for (const key_tap& t : taps) {
      if (!tap(calculator, t) && !disabled) disabled = t.word;
    }
    const document_class& app = calculator.app();
    json_object result;
    result.add("keys", keys).add("entry", app.mg_text);
    add_state_fields(result, app);
    result.add("display", entry_display_text(calculator.toolkit()));
    if (disabled) {
      result.add("disabled", *disabled);
    } else {
      result.add_null("disabled");
    }
    out << result.str() << '\n';
    end_answer(out, reader);
    if (!out) return kOutputFailed;
  }
  // What is still buffered is written now; failing that fails the run too.
  out.flush();
  return out ? 0 : kOutputFailed;
}

}  // namespace korvane::batch
