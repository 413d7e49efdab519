// The settings and history file: one line of records "key_value;" with the
// history block and the HTML log after the settings. The reader does not
// walk the records; it looks each key up by a text search, which works
// because no value holds ";", no escaped entry text holds "_", the log
// holds neither, and the settings come before the history block (so a key
// found first is the setting, not a history entry's flag).
//
// The file may be damaged in any way: every search below is a single
// forward pass or is bounded by the record it looks in, so a file of many
// megabytes costs a few passes over it, and a value out of range falls
// back to a value the screens can show.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/document_class.h"
#include "core/entry_state.h"
#include "core/number_text.h"
#include "core/text_scan.h"
#include "platform/toolkit.h"
#include "present/log_markup.h"

namespace korvane {

namespace {

constexpr text_view kHistoryBegin = u"MA_MG_HISTORY_BEGIN_";
constexpr text_view kHistoryEnd = u"_MA_MG_HISTORY_END;";
constexpr text_view kEntryBegin = u"ma_mg_history_begin";
constexpr text_view kEntryEnd = u"_ma_mg_history_end";
constexpr text_view kThemeKey = u"btncolor_";
constexpr text_view kLogKey = u"mg_txt_history_";
// The most one key adds to an entry at the length limit, with room to
// spare: the fraction panel's OK writes up to 29 units, a function around
// a carried result 5.
constexpr int kMostOneKeyAdds = 64;

// ---------------------------------------------------------------------
// Writing.
// ---------------------------------------------------------------------

void add_record(text& out, text_view key, const text& value) {
  out.append(key);
  out.append(value);
  out.push_back(u';');
}

void add_record(text& out, text_view key, int value) { add_record(out, key, number_text(value)); }

void add_flag(text& out, text_view key, bool value) { add_record(out, key, value ? 1 : 0); }

// The entry-text notation has no "\", so "_" can be written as "\" and
// read back one to one.
text escape_underscores(const text& t) { return replace_all(t, u"_", u"\\"); }
text unescape_underscores(text_view t) { return replace_all(t, u"\\", u"_"); }

void add_entry_block(text& out, const history& h, size_t index) {
  const text i = number_text(static_cast<double>(index));
  out.append(kEntryBegin);
  out.append(i);
  out.push_back(u'_');
  add_record(out, u"mg_text_", escape_underscores(h.mg_text));
  add_flag(out, u"mg_radians_", h.mg_radians);
  add_record(out, u"mg_LastKey_", h.mg_LastKey);
  for (const entry_flag& f : kEntryFlags) add_flag(out, f.file_key, h.*f.record);
  add_record(out, u"mg_left_", h.mg_left);
  out.append(kEntryEnd);
  out.append(i);
  out.push_back(u';');
}

// ---------------------------------------------------------------------
// Reading.
// ---------------------------------------------------------------------

// The value of the first record of `key` in `t`: the text between the last
// "_" at or before the first ";" after the key, and that ";". Nothing when
// the key is absent or no ";" follows it.
std::optional<text_view> value_of(text_view t, text_view key) {
  const size_t at = t.find(key);
  if (at == text_view::npos) return std::nullopt;
  const size_t end = t.find(u';', at + key.size());
  if (end == text_view::npos) return std::nullopt;
  // The key ends in "_", so the search back stops at the latest there.
  const size_t start = t.rfind(u'_', end) + 1;
  return t.substr(start, end - start);
}

std::optional<int> number_of(text_view t, text_view key) {
  const auto value = value_of(t, key);
  if (!value) return std::nullopt;
  return text_int(text(*value));
}

// The theme record holds two numbers, "btncolor_<theme>_<text colour>;":
// the theme is the one before the last "_" of the record. A record with
// one number only gives nothing.
std::optional<int> theme_of(text_view t) {
  const size_t at = t.find(kThemeKey);
  if (at == text_view::npos) return std::nullopt;
  const size_t own = at + kThemeKey.size() - 1;  // the key's own "_"
  const size_t end = t.find(u';', own);
  if (end == text_view::npos) return std::nullopt;
  const size_t last = t.rfind(u'_', end);
  if (last == own) return std::nullopt;
  const size_t before = t.rfind(u'_', last - 1);  // at least `own`
  return text_int(text(t.substr(before + 1, last - before - 1)));
}

// Length of `word` followed by one or more digits and `closer` at `pos`, or
// 0 when the text there is not of that shape.
size_t numbered_marker_length(text_view t, size_t pos, text_view word, char16_t closer) {
  if (t.compare(pos, word.size(), word) != 0) return 0;
  const size_t digits = pos + word.size();
  const size_t end = skip_digits(t, digits);
  if (end == digits || end >= t.size() || t[end] != closer) return 0;
  return end + 1 - pos;
}

// The entry blocks of a history block in order: each the shortest text
// from "ma_mg_history_begin<digits>_" to "_ma_mg_history_end<digits>;".
// One forward pass: when an opened block never closes, no later one can.
std::vector<text_view> entry_blocks(text_view block) {
  std::vector<text_view> blocks;
  size_t from = 0;
  for (;;) {
    size_t open = block.find(kEntryBegin, from);
    while (open != text_view::npos && numbered_marker_length(block, open, kEntryBegin, u'_') == 0) {
      open = block.find(kEntryBegin, open + 1);
    }
    if (open == text_view::npos) break;
    size_t close = block.find(kEntryEnd, open + numbered_marker_length(block, open, kEntryBegin, u'_'));
    size_t close_length = 0;
    while (close != text_view::npos &&
           (close_length = numbered_marker_length(block, close, kEntryEnd, u';')) == 0) {
      close = block.find(kEntryEnd, close + 1);
    }
    if (close == text_view::npos) break;
    blocks.push_back(block.substr(open, close + close_length - open));
    from = close + close_length;
  }
  return blocks;
}

history read_entry(text_view block) {
  history h;  // a missing key keeps the record's default
  if (const auto t = value_of(block, u"mg_text_")) h.mg_text = unescape_underscores(*t);
  if (const auto n = number_of(block, u"mg_radians_")) h.mg_radians = *n != 0;
  for (const entry_flag& f : kEntryFlags) {
    if (const auto n = number_of(block, f.file_key)) h.*f.record = *n != 0;
  }
  if (const auto n = number_of(block, u"mg_LastKey_")) h.mg_LastKey = *n;
  if (const auto n = number_of(block, u"mg_left_")) {
    // An open-parenthesis count beyond the "(" of the text can only come
    // from a damaged file and would keep the entry from ever evaluating.
    const long opened = std::count(h.mg_text.begin(), h.mg_text.end(), u'(');
    h.mg_left = static_cast<int>(std::clamp<long>(*n, 0, opened));
  }
  return h;
}

// The log after its first `count` results: each result is followed by the
// delimiter, so the log is cut right after the count-th one.
void keep_newest_results(text& log, const text& delimiter, int count) {
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    at = log.find(delimiter, at);
    if (at == text::npos) return;
    at += delimiter.size();
  }
  if (log.find(delimiter, at) != text::npos) log.erase(at);
}

// The history a file holds: its records and its log (none when the file
// has no log record), or nothing without a history block.
struct stored_history {
  std::vector<history> records;
  std::optional<text> log;
};

std::optional<stored_history> history_of(text_view file, const text& delimiter, int max_records,
                                         size_t longest_entry) {
  const size_t begin = file.find(kHistoryBegin);
  if (begin == text_view::npos) return std::nullopt;
  const size_t inside = begin + kHistoryBegin.size();
  const size_t end = file.find(kHistoryEnd, inside);
  if (end == text_view::npos) return std::nullopt;

  stored_history stored;
  if (const auto log = value_of(file, kLogKey)) {
    // The log is shown as a page: of a stored one only the app's own
    // markup is kept.
    text kept = with_app_markup_only(*log);
    keep_newest_results(kept, delimiter, max_records);
    stored.log = std::move(kept);
  }

  // Only the newest entries are kept, as after recording: the list never
  // holds more than max_records, whatever the file says.
  const std::vector<text_view> blocks = entry_blocks(file.substr(inside, end - inside));
  const size_t first = blocks.size() > static_cast<size_t>(max_records) ? blocks.size() - max_records : 0;
  for (size_t i = first; i < blocks.size(); ++i) {
    history h = read_entry(blocks[i]);
    // An entry longer than the keypad makes (the length limit and the most
    // one key adds at it) comes from a damaged file: it is not loaded.
    // So is one holding markup characters, which no key writes.
    if (h.mg_text.size() > longest_entry || contains_any_of(h.mg_text, u"<>&")) continue;
    stored.records.push_back(std::move(h));
  }
  return stored;
}

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

void document_class::save_dat() {
  text out;
  out.append(kThemeKey);
  out += number_text(mg_bgcolor) + u"_" + number_text(mg_textcolor) + u";";
  add_record(out, u"mg_language_", mg_language);
  add_record(out, u"mg_DP_max_", mg_DP_max);
  add_record(out, u"mg_RF_max_", mg_RF_max);
  add_flag(out, u"mg_radians_", mg_radians);
  add_record(out, u"mg_current_keyboard_", mg_current_keyboard);
  add_record(out, u"mg_unit_system_", mg_unit_system);
  add_record(out, u"mg_fraction_decimal_", mg_fraction_decimal);
  add_record(out, u"mg_prime_symbol_", mg_prime_symbol);
  out.append(kHistoryBegin);
  for (size_t i = 0; i < ma_mg_history.size(); ++i) add_entry_block(out, ma_mg_history[i], i);
  out.append(kHistoryEnd);
  add_record(out, kLogKey, mg_history.str());
  // A refused write leaves the previous file in place (the toolkit replaces
  // it atomically) and the state in memory untouched; the next save point
  // tries again, and the user hears of it once.
  if (platform.write_file(to_utf8(out))) {
    m_unsaved_calculations = 0;
  } else if (!m_unsaved_told) {
    m_unsaved_notice_due = true;
    tell_unsaved_history();
  }
}

void document_class::load_dat() {
  const std::optional<std::string> bytes = platform.read_file();
  if (!bytes) return;
  const text whole = from_utf8(*bytes);
  const text_view file = whole;

  // Values a damaged file may hold outside what the settings screen offers
  // are ignored, so the start-up value stays: theme 3, the device language,
  // 2 decimal places, the detected fraction rounding.
  if (const auto n = theme_of(file); n && in_range(*n, 0, 6)) mg_bgcolor = *n;
  if (const auto n = number_of(file, u"mg_language_"); n && in_range(*n, 0, mg_language_number - 1)) {
    mg_language = *n;
  }
  if (const auto n = number_of(file, u"mg_DP_max_"); n && in_range(*n, 0, 8)) mg_DP_max = *n;
  if (const auto n = number_of(file, u"mg_RF_max_"); n && in_range(*n, 0, 9)) mg_RF_max = *n;
  if (const auto n = number_of(file, u"mg_radians_")) mg_radians = *n != 0;
  if (const auto n = number_of(file, u"mg_current_keyboard_")) {
    mg_current_keyboard = in_range(*n, 0, mg_keyboard_num - 1) ? *n : 1;
    mg_current_type = mg_current_keyboard > 0 ? mg_current_keyboard - 1 : 0;
  }
  if (const auto n = number_of(file, u"mg_unit_system_")) mg_unit_system = in_range(*n, 0, 2) ? *n : 0;
  if (const auto n = number_of(file, u"mg_fraction_decimal_")) {
    mg_fraction_decimal = in_range(*n, 0, 3) ? *n : 0;
  }
  if (const auto n = number_of(file, u"mg_prime_symbol_")) mg_prime_symbol = in_range(*n, 0, 1) ? *n : 0;

  std::optional<stored_history> stored =
      history_of(file, mg_delimiter, mg_history_max, static_cast<size_t>(mg_maxChars + kMostOneKeyAdds));
  if (!stored) return;
  if (stored->log) mg_history = std::move(*stored->log);
  ma_mg_history = std::move(stored->records);
  if (!ma_mg_history.empty()) {
    mg_history_count = static_cast<int>(ma_mg_history.size());
    mg_h_postion = mg_history_count;
  }
}

}  // namespace korvane

namespace korvane {

void document_class::take_stored_history() {
  const std::optional<std::string> bytes = platform.read_file();
  if (!bytes) return;
  const text whole = from_utf8(*bytes);
  std::optional<stored_history> stored =
      history_of(whole, mg_delimiter, mg_history_max, static_cast<size_t>(mg_maxChars + kMostOneKeyAdds));
  if (!stored) return;

  // This copy's calculations since its last save are not in the file: they
  // stay, as the newest, and the other copy's fill the rest of the bound.
  const size_t own = std::min({static_cast<size_t>(std::max(m_unsaved_calculations, 0)), ma_mg_history.size(),
                               static_cast<size_t>(mg_history_max)});
  const std::vector<text> own_pages = mg_history.newest_pages(own);
  std::vector<history> records = std::move(stored->records);
  const size_t room = static_cast<size_t>(mg_history_max) - own;
  if (records.size() > room)
    records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(room));
  records.insert(records.end(), ma_mg_history.end() - static_cast<std::ptrdiff_t>(own), ma_mg_history.end());
  text log = stored->log.value_or(text());
  keep_newest_results(log, mg_delimiter, static_cast<int>(room));
  mg_history = std::move(log);
  for (const text& page : own_pages) mg_history.add_newest(page);

  ma_mg_history = std::move(records);
  mg_history_count = static_cast<int>(ma_mg_history.size());
  mg_h_postion = mg_history_count;
  m_unsaved_calculations = static_cast<int>(own);
  if (m_scene == 0 && main_screen_built()) {
    update_toolbar();
    if (mg_ishistory) show_results(mg_history, 0);
  }
}

}  // namespace korvane
