// A successful evaluation recorded in the history list and the HTML log.
#include <string>
#include <vector>

#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class history_recording_test : public app_test {
 protected:
  // One evaluated expression "n + 1 = " with the result page "R<n><br>".
  void record(document_class& a, int n) {
    a.mg_text = text(u"") + from_utf8(std::to_string(n)) + u" + 1 = ";
    a.mg_result = u"R" + from_utf8(std::to_string(n)) + u"<br>";
    a.mg_LastKey0 = 1;
    a.mg_left0 = 0;
    a.record_calculation();
  }
};

TEST_F(history_recording_test, keeps_the_entry_state_of_equals) {
  auto& a = start();
  a.mg_text = u"(2^3) + 1 = ";
  a.mg_result = u"page<br>";
  a.mg_radians = true;
  a.mg_LastKey0 = 1;
  a.mg_slash0 = true;
  a.mg_power0 = true;
  a.mg_left0 = 2;
  a.record_calculation();
  ASSERT_EQ(a.ma_mg_history.size(), 1u);
  const history& h = a.ma_mg_history[0];
  EXPECT_EQ(h.mg_text, u"(2^3) + 1");
  EXPECT_TRUE(h.mg_radians);
  EXPECT_EQ(h.mg_LastKey, 1);
  EXPECT_TRUE(h.mg_slash);
  EXPECT_TRUE(h.mg_power);
  EXPECT_FALSE(h.mg_period);
  EXPECT_EQ(h.mg_left, 2);
  EXPECT_EQ(a.mg_history.str(), u"page<br>" + a.mg_delimiter);
  EXPECT_EQ(a.mg_history_count, 1);
  EXPECT_EQ(a.mg_h_postion, 1);
}

TEST_F(history_recording_test, log_is_newest_first) {
  auto& a = start();
  for (int n = 1; n <= 3; ++n) record(a, n);
  const text& d = a.mg_delimiter;
  EXPECT_EQ(a.mg_history.str(), u"R3<br>" + d + u"<br><br>R2<br>" + d + u"<br><br>R1<br>" + d);
  EXPECT_EQ(a.mg_h_postion, 3);
}

TEST_F(history_recording_test, twenty_sixth_drops_the_oldest_paragraph_whole) {
  auto& a = start();
  for (int n = 1; n <= 26; ++n) record(a, n);
  EXPECT_EQ(a.mg_history_count, 25);
  EXPECT_EQ(a.mg_h_postion, 25);
  ASSERT_EQ(a.ma_mg_history.size(), 25u);
  EXPECT_EQ(a.ma_mg_history.front().mg_text, u"2 + 1");
  EXPECT_EQ(a.ma_mg_history.back().mg_text, u"26 + 1");
  const text tail = u"<br><br>R2<br>" + a.mg_delimiter;
  EXPECT_EQ(a.mg_history.str().compare(a.mg_history.str().size() - tail.size(), tail.size(), tail), 0);
  EXPECT_EQ(a.mg_history.str().find(u"R1<br>"), text::npos);
  EXPECT_EQ(a.mg_history.str().rfind(u"R26<br>", 0), 0u);
}

// A log read from the file is one text; new results push its paragraphs
// out one by one, oldest first, the same as recorded ones.
TEST_F(history_recording_test, stored_log_leaves_a_paragraph_at_a_time) {
  auto& a = start();
  for (int n = 1; n <= 25; ++n) record(a, n);
  const text stored = a.mg_history.str();
  a.mg_history = stored;
  for (int n = 26; n <= 50; ++n) {
    record(a, n);
    const text& log = a.mg_history.str();
    EXPECT_EQ(log.find(u"R" + from_utf8(std::to_string(n - 25)) + u"<br>"), text::npos) << n;
    EXPECT_NE(log.find(u"R" + from_utf8(std::to_string(n - 24)) + u"<br>"), text::npos) << n;
    EXPECT_EQ(log.rfind(u"R" + from_utf8(std::to_string(n)) + u"<br>", 0), 0u) << n;
  }
  const text& d = a.mg_delimiter;
  const text tail = u"<br><br>R26<br>" + d;
  const text& log = a.mg_history.str();
  EXPECT_EQ(log.compare(log.size() - tail.size(), tail.size(), tail), 0);
}

// A page is put in its log form when the log is read: pages recorded
// before and after a reading, and pages read more than once, all come out
// in it, and only once.
TEST_F(history_recording_test, pages_read_in_their_log_form) {
  auto& a = start();
  const text& d = a.mg_delimiter;
  a.mg_text = u"1 = ";
  a.mg_result = u"3_1/2; &#60;<br>";
  a.record_calculation();
  EXPECT_EQ(a.mg_history.str(), u"3 1/2, &#60<br>" + d);
  a.mg_text = u"2 = ";
  a.mg_result = u"a;b_<br>";
  a.record_calculation();
  const std::vector<text> pages = a.mg_history.newest_pages(2);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], u"3 1/2, &#60<br>" + d);
  EXPECT_EQ(pages[1], u"a,b <br>" + d);
  EXPECT_EQ(a.mg_history.str(), u"a,b <br>" + d + u"<br><br>3 1/2, &#60<br>" + d);
}

TEST_F(history_recording_test, count_follows_the_list) {
  auto& a = start();
  a.mg_history_count = 40;  // as a damaged file might leave it
  record(a, 1);
  EXPECT_EQ(a.mg_history_count, 1);
  EXPECT_EQ(a.mg_h_postion, 1);
}

}  // namespace
}  // namespace korvane
