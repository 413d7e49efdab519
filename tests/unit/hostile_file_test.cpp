// A stored file that was damaged or written by someone else: whatever it
// holds, loading it is harmless, and what the app shows of it is its own.
#include <fstream>

#include "app_fixture.h"
#include "present/log_markup.h"

namespace korvane {
namespace {

class hostile_file_test : public testing::app_test {
 protected:
  document_class& start_with(const std::string& file) {
    std::ofstream(dir.path() / "korvane_dat.txt", std::ios::binary | std::ios::trunc) << file;
    return start();
  }
};

const std::string kHistoryOpening =
    "btncolor_3_3;mg_language_1;MA_MG_HISTORY_BEGIN__MA_MG_HISTORY_END;mg_txt_history_";

TEST(log_markup, keeps_the_apps_own_tags_and_drops_every_other) {
  struct markup_case {
    const char16_t* log;
    const char16_t* kept;
  };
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

}  // namespace
}  // namespace korvane
