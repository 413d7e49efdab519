/*
 * Checks how settings, calculation history and the result log are written to one text file and
 * read back at the next start. Tests either set fields, save and start again, or place prepared
 * bytes in the file and start the app on them. Each start reads the file left in the shared
 * directory, so the order of writing, starting and saving matters. Damaged input must leave usable
 * values behind, and a save after it must produce a file that loads and saves unchanged.
 */
#include <fstream>
#include <sstream>

#include "app_fixture.h"

namespace korvane {
namespace {

// Fields are written as key, underscore, value and semicolon, in a fixed order. This text is
// compared byte for byte, so a new or reordered setting changes it. The history block is written
// even when it has no entries.
const std::string kFreshEnglishFile =
    "btncolor_3_3;mg_language_1;mg_DP_max_2;mg_RF_max_3;mg_radians_0;mg_current_keyboard_1;"
    "mg_unit_system_0;mg_fraction_decimal_1;mg_prime_symbol_0;MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;"
    "mg_txt_history_;";

// The underscore separates keys from values, so the one inside a mixed number is stored as a
// backslash: 2_1/2 appears here as 2\1/2 and is turned back on loading.
const std::string kEntry =
    "ma_mg_history_begin0_mg_text_2\\1/2+1/4;mg_radians_0;mg_LastKey_1;mg_period_0;mg_slash_0;"
    "mg_underline_0;mg_division_0;mg_power_0;mg_equal_0;mg_left_0;_ma_mg_history_end0;";

class settings_file_test : public testing::app_test {
 protected:
  // Replaces the whole file. Binary mode keeps the bytes exactly as given, and the stream closes
  // on return, so a start that follows reads the complete content.
  void write_stored(const std::string& bytes) {
    std::ofstream out(dir.path() / "korvane_dat.txt", std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Returns the raw bytes for exact comparison; a file that cannot be opened reads as an empty
  // string.
  std::string stored() {
    std::ifstream in(dir.path() / "korvane_dat.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // A fresh English device reading `file`.
  document_class& start_with(const std::string& file) {
    // The file has to be in place before start, which is when the app loads it.
    write_stored(file);
    return start();
  }
};

TEST_F(settings_file_test, fresh_english_device_writes_the_example_line) {
  start().save_dat();
  EXPECT_EQ(stored(), kFreshEnglishFile);
}

// Without a file the language comes from the device, here German as 3, and a history position of
// -1 stands for an empty history.
TEST_F(settings_file_test, no_file_keeps_the_start_up_values) {
  auto& a = start({u"Linux", u"de-DE", 390, 844});
  EXPECT_EQ(a.mg_language, 3);
  EXPECT_EQ(a.mg_bgcolor, 3);
  EXPECT_EQ(a.mg_h_postion, -1);
  EXPECT_TRUE(a.ma_mg_history.empty());
}

// Nearly every setting gets a value other than its start-up one, so a field that is not saved or
// not loaded shows up as a mismatch.
TEST_F(settings_file_test, settings_and_history_survive_a_restart) {
  auto& a = start();
  a.mg_bgcolor = 5;
  a.mg_language = 18;
  a.mg_DP_max = 8;
  a.mg_RF_max = 9;
  a.mg_radians = true;
  a.mg_current_keyboard = 2;
  a.mg_unit_system = 2;
  a.mg_fraction_decimal = 3;
  a.mg_prime_symbol = 1;
  history first;
  first.mg_text = u"1_1/2!ft! + 2_3/4!ft!";
  first.mg_LastKey = -1;
  first.mg_period = first.mg_slash = first.mg_underline = true;
  history second;
  second.mg_text = u"(2 + 3) × √(4";
  second.mg_radians = second.mg_division = second.mg_power = second.mg_equal = true;
  second.mg_LastKey = 7;
  // The text contains two "(" characters, so a stored count of 2 is within the limit applied on
  // loading and comes back unchanged.
  second.mg_left = 2;
  a.ma_mg_history = {first, second};
  const text log = u"<div class=\"result\">5 = 5</div><br>--------------------------";
  a.mg_history = log;
  a.onAppExit();
  EXPECT_NE(stored().find("mg_text_1\\1/2!ft! + 2\\3/4!ft!;"), std::string::npos);

  auto& b = start();
  EXPECT_EQ(b.mg_bgcolor, 5);
  EXPECT_EQ(b.mg_language, 18);
  EXPECT_EQ(b.mg_DP_max, 8);
  EXPECT_EQ(b.mg_RF_max, 9);
  EXPECT_TRUE(b.mg_radians);
  EXPECT_EQ(b.mg_current_keyboard, 2);
  // The type is not set above and has no key in the file: it is derived on loading from the
  // keyboard, where 2 gives 1.
  EXPECT_EQ(b.mg_current_type, 1);
  EXPECT_EQ(b.mg_unit_system, 2);
  EXPECT_EQ(b.mg_fraction_decimal, 3);
  EXPECT_EQ(b.mg_prime_symbol, 1);
  EXPECT_EQ(b.mg_history.str(), log);
  ASSERT_EQ(b.ma_mg_history.size(), 2u);
  // Compares field by field. A field added to history must be added here too, or its loss in the
  // file would go unnoticed.
  const auto same = [](const history& x, const history& y) {
    return x.mg_text == y.mg_text && x.mg_radians == y.mg_radians && x.mg_LastKey == y.mg_LastKey &&
           x.mg_period == y.mg_period && x.mg_slash == y.mg_slash && x.mg_underline == y.mg_underline &&
           x.mg_division == y.mg_division && x.mg_power == y.mg_power && x.mg_equal == y.mg_equal &&
           x.mg_left == y.mg_left;
  };
  EXPECT_TRUE(same(b.ma_mg_history[0], first));
  EXPECT_TRUE(same(b.ma_mg_history[1], second));
  EXPECT_EQ(b.mg_history_count, 2);
  // The position is one past the newest entry, so it equals the number of entries.
  EXPECT_EQ(b.mg_h_postion, 2);

  // Saving again without a change writes the same bytes.
  const std::string once = stored();
  b.save_dat();
  b.save_dat();
  EXPECT_EQ(stored(), once);
}

// Rows fill this struct by position. The nine numbers after the file text are theme, language,
// places, rounding, keyboard, type, system, forms and symbols, and the English start-up values for
// them are 3, 1, 2, 3, 1, 0, 0, 1, 0.
struct damaged_case {
  const char* name;
  std::string file;
  // Expected after loading on an English device.
  int theme, language, places, rounding, keyboard, type, system, forms, symbols;
  bool radians;
  size_t entries;
  const char16_t* log;
};

class damaged_file_test : public settings_file_test, public ::testing::WithParamInterface<damaged_case> {};

TEST_P(damaged_file_test, loads_what_it_can_and_stays_usable) {
  const auto& c = GetParam();
  auto& a = start_with(c.file);
  EXPECT_EQ(a.mg_bgcolor, c.theme);
  EXPECT_EQ(a.mg_language, c.language);
  EXPECT_EQ(a.mg_DP_max, c.places);
  EXPECT_EQ(a.mg_RF_max, c.rounding);
  EXPECT_EQ(a.mg_current_keyboard, c.keyboard);
  EXPECT_EQ(a.mg_current_type, c.type);
  EXPECT_EQ(a.mg_unit_system, c.system);
  EXPECT_EQ(a.mg_fraction_decimal, c.forms);
  EXPECT_EQ(a.mg_prime_symbol, c.symbols);
  EXPECT_EQ(a.mg_radians, c.radians);
  EXPECT_EQ(a.ma_mg_history.size(), c.entries);
  EXPECT_EQ(a.mg_history_count, static_cast<int>(c.entries));
  // The position must match what was really loaded, not what the file claimed: the entry count, or
  // -1 when nothing survived.
  EXPECT_EQ(a.mg_h_postion, c.entries ? static_cast<int>(c.entries) : -1);
  EXPECT_EQ(a.mg_history.str(), text(c.log));
  // Whatever was read, the app writes a well-formed file again.
  a.save_dat();
  // The first save turns the damaged input into a regular file. A second start saves what it read
  // from that, and a third must then write the same bytes, which shows that loading and saving
  // have settled.
  auto& b = start();
  b.save_dat();
  const std::string canonical = stored();
  start().save_dat();
  EXPECT_EQ(stored(), canonical);
}

// Each entry's text is its own number, so a test can tell which entries were kept when the list is
// cut.
std::string entries(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += "ma_mg_history_begin" + std::to_string(i) + "_mg_text_" + std::to_string(i) +
           ";_ma_mg_history_end" + std::to_string(i) + ";";
  }
  return out;
}

// Out of range numbers keep the start-up value, except forms, which fall back to 0. Text that is
// not a number reads as 0, and a field without its semicolon is ignored. An unclosed history block
// loses its entries and also the log after it, while an unclosed entry costs just itself. One
// literal is split so that the 5 is not taken into the hex escape before it, and the noise row
// gives its length because it begins with a zero byte.
INSTANTIATE_TEST_SUITE_P(
    files, damaged_file_test,
    ::testing::Values(
        damaged_case{"empty", "", 3, 1, 2, 3, 1, 0, 0, 1, 0, false, 0, u""},
        damaged_case{"keyboard_out_of_range", "mg_current_keyboard_5;", 3, 1, 2, 3, 1, 0, 0, 1, 0, false, 0,
                     u""},
        damaged_case{"keyboard_two", "mg_current_keyboard_2;", 3, 1, 2, 3, 2, 1, 0, 1, 0, false, 0, u""},
        damaged_case{"keyboard_zero", "mg_current_keyboard_0;", 3, 1, 2, 3, 0, 0, 0, 1, 0, false, 0, u""},
        damaged_case{"forms_out_of_range_give_both", "mg_fraction_decimal_7;", 3, 1, 2, 3, 1, 0, 0, 0, 0,
                     false, 0, u""},
        damaged_case{"radians_not_a_number", "mg_radians_x;", 3, 1, 2, 3, 1, 0, 0, 1, 0, false, 0, u""},
        damaged_case{"radians_two", "mg_radians_2;", 3, 1, 2, 3, 1, 0, 0, 1, 0, true, 0, u""},
        damaged_case{"theme_second_number_ignored", "btncolor_5_0;", 5, 1, 2, 3, 1, 0, 0, 1, 0, false, 0,
                     u""},
        damaged_case{"theme_single_number", "btncolor_5;", 3, 1, 2, 3, 1, 0, 0, 1, 0, false, 0, u""},
        damaged_case{
            "settings_out_of_range_keep_start_up_values",
            "btncolor_9_3;mg_language_19;mg_DP_max_12;mg_RF_max_-1;mg_unit_system_3;mg_prime_symbol_2;", 3, 1,
            2, 3, 1, 0, 0, 1, 0, false, 0, u""},
        damaged_case{"not_numbers_read_as_zero", "mg_language_x;mg_DP_max_;mg_RF_max_zz;", 3, 0, 0, 0, 1, 0,
                     0, 1, 0, false, 0, u""},
        damaged_case{"key_without_semicolon", "mg_language_4", 3, 1, 2, 3, 1, 0, 0, 1, 0, false, 0, u""},
        damaged_case{"invalid_utf8",
                     "mg_language_\xff\xfe;mg_DP_max_\xc3\x28"
                     "5;mg_txt_history_",
                     3, 0, 0, 3, 1, 0, 0, 1, 0, false, 0, u""},
        damaged_case{"history_block_without_end", "MA_MG_HISTORY_BEGIN_" + kEntry + "mg_txt_history_abc;", 3,
                     1, 2, 3, 1, 0, 0, 1, 0, false, 0, u""},
        damaged_case{"history_block_without_entries",
                     "MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_abc;", 3, 1, 2, 3, 1, 0, 0, 1, 0,
                     false, 0, u"abc"},
        damaged_case{
            "entry_without_end",
            "MA_MG_HISTORY_BEGIN_" + kEntry + "ma_mg_history_begin1_mg_text_9;" + "_MA_MG_HISTORY_END;", 3, 1,
            2, 3, 1, 0, 0, 1, 0, false, 1, u""},
        damaged_case{"thirty_entries_keep_the_newest",
                     "MA_MG_HISTORY_BEGIN_" + entries(30) + "_MA_MG_HISTORY_END;", 3, 1, 2, 3, 1, 0, 0, 1, 0,
                     false, 25, u""},
        damaged_case{"binary_noise", std::string("\0\x01;_;__;\x80mg_\xe2\x82", 14), 3, 1, 2, 3, 1, 0, 0, 1,
                     0, false, 0, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers in the begin and end marks need not agree: the second entry opens with 7 and closes
// with 3 and still loads. Fields left out keep their defaults, such as -1 for the last key and
// false for the flags.
TEST_F(settings_file_test, entry_blocks_read_their_fields) {
  auto& a = start_with(
      "MA_MG_HISTORY_BEGIN_" + kEntry +
      "ma_mg_history_begin7_mg_text_(2+(3;mg_LastKey_-1;mg_left_2;mg_radians_1;_ma_mg_history_end3;"
      "ma_mg_history_begin8_mg_text_(1;mg_left_99;_ma_mg_history_end8;"
      "ma_mg_history_begin9_mg_left_-4;_ma_mg_history_end9;"
      "_MA_MG_HISTORY_END;");
  ASSERT_EQ(a.ma_mg_history.size(), 4u);
  const history& escaped = a.ma_mg_history[0];
  EXPECT_EQ(escaped.mg_text, u"2_1/2+1/4");
  EXPECT_EQ(escaped.mg_LastKey, 1);
  const history& flags = a.ma_mg_history[1];
  EXPECT_EQ(flags.mg_text, u"(2+(3");
  EXPECT_EQ(flags.mg_LastKey, -1);
  EXPECT_EQ(flags.mg_left, 2);
  EXPECT_TRUE(flags.mg_radians);
  EXPECT_FALSE(flags.mg_period);
  // An open count beyond the "(" of the text, or below 0, is held to it.
  EXPECT_EQ(a.ma_mg_history[2].mg_left, 1);
  EXPECT_EQ(a.ma_mg_history[3].mg_left, 0);
  EXPECT_EQ(a.ma_mg_history[3].mg_text, u"");
  EXPECT_EQ(a.ma_mg_history[3].mg_LastKey, -1);
  EXPECT_EQ(a.mg_h_postion, 4);
}

// A setting missing from the file does not reset the others: places come from the file, the
// language stays the French one of the device.
TEST_F(settings_file_test, a_missing_language_keeps_the_device_language) {
  write_stored("mg_DP_max_4;");
  auto& a = start({u"Linux", u"fr-FR", 390, 844});
  EXPECT_EQ(a.mg_language, 4);
  EXPECT_EQ(a.mg_DP_max, 4);
}

// The log is built newest first, from 30 down to 1. Keeping 25 results leaves 30 to 6, so the cut
// falls at the end of the text.
TEST_F(settings_file_test, the_log_keeps_the_newest_results) {
  std::string log;
  for (int i = 30; i > 0; --i) {
    if (!log.empty()) log += "<br><br>";
    log += "<sup>" + std::to_string(i) + "<br></sup><br>--------------------------";
  }
  auto& a = start_with("MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_" + log + ";");
  const text delimiter = a.mg_delimiter;
  size_t results = 0;
  for (size_t at = a.mg_history.str().find(delimiter); at != text::npos;
       at = a.mg_history.str().find(delimiter, at + 1)) {
    ++results;
  }
  EXPECT_EQ(results, 25u);
  // Searching backwards from position 0 can match just at the start, so this asks whether the log
  // begins with result 30.
  EXPECT_EQ(a.mg_history.str().rfind(u"<sup>30<br></sup>", 0), 0u);
  const text oldest_kept = u"<br><br><sup>6<br></sup>" + delimiter;
  EXPECT_EQ(a.mg_history.str().substr(a.mg_history.str().size() - oldest_kept.size()), oldest_kept);
}

// These inputs are large enough that rescanning the text for each mark or entry would take far too
// long. They cover a long run of separators, junk before a key, a huge log, entries that never
// close, very many small entries and empty fields.
TEST_F(settings_file_test, large_damaged_files_load_in_one_pass) {
  const size_t ten_mb = 10 * 1024 * 1024;
  // The end marks carry no number, so they do not close an entry and the reader meets a new begin
  // mark again and again.
  const std::string unclosed_entries = [&] {
    std::string s = "MA_MG_HISTORY_BEGIN_";
    while (s.size() < ten_mb) s += "ma_mg_history_begin1_mg_text_1;_ma_mg_history_end;";
    return s + "_MA_MG_HISTORY_END;";
  }();
  const std::string tiny_entries = "MA_MG_HISTORY_BEGIN_" + entries(200000) + "_MA_MG_HISTORY_END;";
  const std::string files[] = {
      "btncolor_" + std::string(ten_mb, '_') + ";",
      std::string(ten_mb, 'm') + "mg_language_2;",
      "mg_txt_history_" + std::string(ten_mb, 'x') + ";MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;",
      unclosed_entries,
      tiny_entries,
      std::string(ten_mb, ';'),
  };
  for (const auto& file : files) {
    auto& a = start_with(file);
    EXPECT_LE(a.ma_mg_history.size(), 25u);
    a.save_dat();
  }
  // The file is written anew because the loop saved over it. The last of 200000 entries must
  // survive, as the newest are the ones to keep.
  EXPECT_EQ(start_with(tiny_entries).ma_mg_history.back().mg_text, u"199999");
}

// Both save paths, save_dat and onAppExit, are refused here. Neither may damage the earlier file
// or drop the unsaved changes, so that a later save can still store them.
TEST_F(settings_file_test, a_refused_write_keeps_the_old_file_and_the_state) {
  auto& a = start();
  a.mg_DP_max = 5;
  a.save_dat();
  const std::string before = stored();
  a.mg_DP_max = 7;
  a.ma_mg_history.push_back(history{u"1 + 1"});
  tk->set_refuse_writes(true);
  a.save_dat();
  a.onAppExit();
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(a.mg_DP_max, 7);
  EXPECT_EQ(a.ma_mg_history.size(), 1u);
  // The next save point writes everything.
  tk->set_refuse_writes(false);
  a.save_dat();
  auto& b = start();
  EXPECT_EQ(b.mg_DP_max, 7);
  ASSERT_EQ(b.ma_mg_history.size(), 1u);
  EXPECT_EQ(b.ma_mg_history[0].mg_text, u"1 + 1");
}

// The file holds choices, while calculation uses constants that are ready by the time the main
// scene is entered. Places become a power of ten, so 8 gives 100000000 and 0 gives 1. Rounding
// choice 4 gives 12, and the start-up choice 3 gives 8.
TEST_F(settings_file_test, stored_rounding_settings_reach_the_rounding_constants) {
  const std::pair<std::string, std::pair<int, int>> cases[] = {
      {"mg_RF_max_0;mg_DP_max_0;", {0, 1}},
      {"mg_RF_max_4;mg_DP_max_8;", {12, 100000000}},
      {"mg_RF_max_77;mg_DP_max_12;", {8, 100}},  // out of range: English start-up values
  };
  for (const auto& [file, constants] : cases) {
    // Adds the file text to a failure message, which would otherwise not tell which pass of the
    // loop went wrong.
    SCOPED_TRACE(file);
    auto& a = start_with(file);
    a.enter_main_scene();
    EXPECT_EQ(a.mg_RF_round, constants.first);
    EXPECT_EQ(a.mg_DP_round, constants.second);
  }
}

}  // namespace
}  // namespace korvane
