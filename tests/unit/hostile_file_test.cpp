// A stored file that was damaged or written by someone else: whatever it
// holds, loading it is harmless, and what the app shows of it is its own.
#include <fstream>
#include <random>

#include "app_fixture.h"
#include "present/entry_width.h"
#include "present/log_markup.h"

namespace korvane {
namespace {

// The stored file has to exist before the app starts, so these tests go through start_with()
// rather than calling start() first.
class hostile_file_test : public testing::app_test {
 protected:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before start() reads it. Binary mode writes the bytes unchanged on every platform, and
  // trunc replaces an earlier file.
  document_class& start_with(const std::string& file) {
    std::ofstream(dir.path() / "korvane_dat.txt", std::ios::binary | std::ios::trunc) << file;
    return start();
  }
};

// Holds an empty record list and stops where the log's value begins; the test appends the log text
// and the ";" that ends it.
const std::string kHistoryOpening =
    "btncolor_3_3;mg_language_1;MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_";

TEST(log_markup, keeps_the_apps_own_tags_and_drops_every_other) {
  struct markup_case {
    const char16_t* log;
    const char16_t* kept;
  };
  // A tag stays only in the exact form the app writes: "<BR>" in capitals goes, and so does the
  // unit div with an added style, though its plain "</div>" stays. Text between dropped tags is
  // kept, so the iframe row gives "12". A "<" that opens no complete tag is dropped alone, leaving
  // the characters after it as text.
  const markup_case cases[] = {
      {u"2 + 3 = 5<br><br>--------------------------", u"2 + 3 = 5<br><br>--------------------------"},
      {u"<div class=\"raddeg\">DEG ON</div><br>2<sup>3</sup> = 8",
       u"<div class=\"raddeg\">DEG ON</div><br>2<sup>3</sup> = 8"},
      {u"<div class=\"fraction\"><div class=\"numerator\">1</div><div class=\"divider\">/</div>"
       u"<div class=\"denominator\">2</div></div>5<div class=\"unit\">m</div>",
       u"<div class=\"fraction\"><div class=\"numerator\">1</div><div class=\"divider\">/</div>"
       u"<div class=\"denominator\">2</div></div>5<div class=\"unit\">m</div>"},
      {u"1<iframe src=\"http://example.invalid/\"></iframe>2", u"12"},
      {u"<img src=x onerror=alert(1)>7<br>", u"7<br>"},
      {u"<div class=\"unit\" style=\"background:url(http://example.invalid/)\">m</div>", u"m</div>"},
      {u"<link rel=stylesheet href=//example.invalid/a.css><style>*{}</style>", u"*{}"},
      {u"9 <iframe src=http://example.invalid/", u"9 iframe src=http://example.invalid/"},
      {u"<<br>>", u"<br>>"},
      {u"<BR><Sup>", u""},
  };
  for (const markup_case& c : cases) {
    EXPECT_EQ(to_utf8(with_app_markup_only(c.log)), to_utf8(c.kept)) << to_utf8(c.log);
  }
}

TEST_F(hostile_file_test, a_tampered_log_is_shown_with_the_apps_markup_only) {
  auto& a =
      start_with(kHistoryOpening +
                 "<iframe src=http://example.invalid/></iframe>2 + 3 = 5<br>--------------------------;");
  EXPECT_EQ(a.mg_history.str(), u"2 + 3 = 5<br>--------------------------");
}

TEST_F(hostile_file_test, every_view_page_loads_nothing_from_outside) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"2 + 3 = ="));
  for (const text& page : {entry_page(), result_page()}) {
    // Without this check a missing "</head>" would make substr() return the whole page, and a
    // policy found outside the head would pass.
    const size_t head_end = page.find(u"</head>");
    ASSERT_NE(head_end, text::npos);
    EXPECT_NE(page.substr(0, head_end)
                  .find(u"<meta http-equiv=\"Content-Security-Policy\" "
                        u"content=\"default-src 'none'; style-src 'unsafe-inline'; font-src 'self'\">"),
              text::npos)
        << to_utf8(page.substr(0, 200));
  }
  (void)a;
}

// The shortening as it was first written, one cut at a time with the
// width measured again after each: the reference for the one-pass form.
text shortened_one_cut_at_a_time(const text& entry, int limit) {
  text t = entry;
  bool shortened = false;
  while (entry_width(t) > limit) {
    // Removes everything up to and including the first operator or parenthesis: "12 + 34" becomes
    // " 34".
    const size_t group_end = t.find_first_of(u"()+-×÷^π_");
    if (group_end != text::npos) {
      t.erase(0, group_end + 1);
    } else if (limit >= 0 && t.size() > static_cast<size_t>(limit) &&
               !(t.find(u'/') != text::npos && t.find_first_not_of(u"0123456789/") == text::npos &&
                 t.find(u'/') == t.rfind(u'/') && t.front() != u'/' && t.back() != u'/')) {
      // With no group left, only the last limit units stay: "123456" at limit 4 becomes "3456".
      // The size test above keeps the unsigned subtraction from wrapping. A lone fraction such as
      // "12/345" is left whole, since cutting its digits would show another value.
      t.erase(0, t.size() - limit);
    } else {
      // Nothing can be cut any more, so the text stays wider than the limit; without the break the
      // loop would never end.
      break;
    }
    shortened = true;
  }
  return shortened ? u".." + t : t;
}

TEST(entry_shortening, cuts_as_one_cut_at_a_time_would) {
  const text alphabet = u"0123456789 ()+-×÷^π_/.!′″m";
  // The fixed seed gives the same entries in each run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    text t;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) t += alphabet[random() % alphabet.size()];
    const int limit = static_cast<int>(random() % 30);
    ASSERT_EQ(to_utf8(shortened_entry(t, limit)), to_utf8(shortened_one_cut_at_a_time(t, limit)))
        << to_utf8(t) << " limit " << limit;
  }
}

// A million-unit entry from a damaged file, stepped back to, is not kept:
// the keypad never makes one. Shortening one that long stays one pass.
TEST_F(hostile_file_test, entry_texts_beyond_what_the_keypad_makes_are_not_loaded) {
  text huge;
  while (huge.size() < 1000000) huge += u"1 + ";
  huge += u"1";
  const text shown = shortened_entry(huge, 21);
  // The reference erases from the front again and again, which is slow on a million units, so it
  // gets only the last 401. These start on a "1 + " boundary and are far wider than the limit of
  // 21.
  EXPECT_EQ(to_utf8(shown), to_utf8(shortened_one_cut_at_a_time(huge.substr(huge.size() - 401), 21)));
  const std::string longest_kept = "1" + std::string(300, '0');
  const std::string file = "btncolor_3_3;MA_MG_HISTORY_BEGIN_ma_mg_history_begin0_mg_text_" + to_utf8(huge) +
                           ";_ma_mg_history_end0;ma_mg_history_begin1_mg_text_" + longest_kept +
                           ";mg_LastKey_1;_ma_mg_history_end1;_MA_MG_HISTORY_END;mg_txt_history_;";
  auto& a = start_with(file);
  // The overlong record comes first in the file. Dropping it does not end the reading: the
  // 301-character one after it is loaded and takes index 0.
  ASSERT_EQ(a.ma_mg_history.size(), 1u);
  EXPECT_EQ(to_utf8(a.ma_mg_history[0].mg_text), longest_kept);
}

TEST_F(hostile_file_test, stored_entries_holding_markup_characters_are_not_loaded) {
  // The first text holds "<" and the second "&", so only the third is loaded. "&lt" is written
  // without its semicolon because ";" ends a stored field; HTML reads it as "<" even so.
  auto& a = start_with(
      "MA_MG_HISTORY_BEGIN_ma_mg_history_begin0_mg_text_1<iframe>;_ma_mg_history_end0;"
      "ma_mg_history_begin1_mg_text_2 &lt+ 3;_ma_mg_history_end1;"
      "ma_mg_history_begin2_mg_text_2 + 3;_ma_mg_history_end2;_MA_MG_HISTORY_END;mg_txt_history_;");
  ASSERT_EQ(a.ma_mg_history.size(), 1u);
  EXPECT_EQ(a.ma_mg_history[0].mg_text, u"2 + 3");
}

}  // namespace
}  // namespace korvane
