// Plain text of result pages and the mailto URL of the e-mail key.
#include <string>

#include "app_fixture.h"
#include "core/text_scan.h"
#include "present/plain_text.h"
#include "store/product_settings.h"

namespace korvane {
namespace {

using testing::app_test;

const text kWhole8 = u"<div class=\"wholenumber\">8</div>";
const text kOneTwelfth =
    u"<div class=\"fraction\"><div class=\"numerator\">1</div><div class=\"divider\">/</div>"
    u"<div class=\"denominator\">12</div></div>";
const text kFoot = u"<div class=\"unit\">′</div>";

struct plain_case {
  const char* name;
  text html;
  const char16_t* plain;
};

class plain_text_test : public ::testing::TestWithParam<plain_case> {};

// The one-pass scan and the step-by-step conversion it stands for agree,
// also on the pages the scan hands over.
TEST_P(plain_text_test, reads_as_the_page_does) {
  EXPECT_EQ(plain_text_of_page(GetParam().html), GetParam().plain);
  EXPECT_EQ(plain_text_by_steps(GetParam().html), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(
    pages, plain_text_test,
    ::testing::Values(
        plain_case{"mixed_number_with_unit", kWhole8 + kOneTwelfth + kFoot, u"8 1/12′"},
        plain_case{"composite_form",
                   u"2<div class=\"unit\">yd</div> 2" + kFoot + u" 1<div class=\"unit\">″</div>",
                   u"2yd 2′ 1″"},
        plain_case{"power_follows_the_unit", u"15" + kFoot + u"<sup>2</sup>", u"15′2"},
        plain_case{"line_breaks_in_any_case", u"a<br>b<BR>c", u"a\r\nb\r\nc"},
        plain_case{"entities", u"&#8209;1 &NBSP;&#8734;&#177;&#8746;", u"-1  ∞±∪"},
        plain_case{"escaped_angles_become_text_then_tags", u"1 &#60;b&#62; 2", u"1  2"},
        plain_case{"arrow_is_a_power_sign", u"2↑3", u"2^3"},
        plain_case{
            "side_form",
            u"3.5 &nbsp;&nbsp;&nbsp;&nbsp;<div class=\"result2\">(" + kWhole8 + kOneTwelfth + u")</div>",
            u"3.5     (8 1/12)"},
        plain_case{"unclosed_tag_stays", u"1 < 2", u"1 < 2"},
        plain_case{"tags_near_the_apps_own_shapes",
                   u"1<div class=\"unit\" id=\"u\">m</div><div class=\"a&amp;b\">2</div ><div class=\"unit\"",
                   u"1m2<div class=\"unit\""},
        plain_case{"whole_number_block_closes_on_its_line_only", u"<div class=\"wholenumber\">3\n</div>",
                   u"3\n"},
        plain_case{"error_text", u"<br>ERROR: DIVISION BY ZERO", u"\r\nERROR: DIVISION BY ZERO"},
        plain_case{"escaped_entry_text_stays", u"5 &lt; 6&amp;", u"5 &lt; 6&amp;"},
        plain_case{"entity_joined_where_a_tag_went", u"1&nb<i>sp;2&#82<b>09;3", u"1 2-3"},
        plain_case{"whole_part_holding_a_break_and_a_tag", kWhole8.substr(0, 25) + u"1<br><b>2</b></div>|",
                   u"1\r\n2 |"},
        plain_case{"whole_part_inside_a_whole_part", kWhole8.substr(0, 25) + kWhole8 + u"</div>|", u"8 |"},
        plain_case{"entity_inside_a_tag", u"<div&nbsp;class=\"wholenumber\">5</div>x", u"5 x"},
        plain_case{"tag_opened_inside_a_tag", u"<b<br>c>d", u"d"},
        plain_case{"unclosed_tag_after_a_break", u"a<br>b < c", u"a\r\nb < c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(uri_component, encodes_as_encode_uri_component) {
  EXPECT_EQ(uri_component(u"a b&c=d?e#f"), u"a%20b%26c%3Dd%3Fe%23f");
  EXPECT_EQ(uri_component(u"\r\n"), u"%0D%0A");
  EXPECT_EQ(uri_component(u"Az09-_.!~*'()"), u"Az09-_.!~*'()");
  EXPECT_EQ(uri_component(u"≈′"), u"%E2%89%88%E2%80%B2");
  EXPECT_EQ(uri_component(u"é"), u"%C3%A9");
  EXPECT_EQ(uri_component(u"\U0001F600"), u"%F0%9F%98%80");
  EXPECT_EQ(uri_component(text(1, char16_t(0xD800))), u"%EF%BF%BD");
  EXPECT_EQ(uri_component(u"%+/"), u"%25%2B%2F");
}

TEST(mailto, names_no_recipient_and_the_subject) {
  EXPECT_EQ(mailto_url(u"5 + 3"), u"mailto:?subject=Korvane&body=5%20%2B%203");
}

class email_key_test : public app_test {};

const text kSignature =
    u"\r\n\r\n" + product::email_signature_address + u"\r\n" + product::email_signature_slogan + u"\r\n";

TEST_F(email_key_test, sends_the_result_page) {
  auto& a = start();
  a.mg_result = u"3 + 4 = 7<br>";
  a.btn_emailClick();
  ASSERT_EQ(tk->opened_urls.size(), 1u);
  EXPECT_EQ(tk->opened_urls[0], mailto_url(u"\r\n3 + 4 = 7\r\n" + kSignature));
}

TEST_F(email_key_test, sends_the_log_in_history_mode) {
  auto& a = start();
  a.mg_result = u"ignored<br>";
  a.mg_ishistory = true;
  a.mg_history =
      u"3<br>" + a.mg_delimiter + u"<br><br>2<br>" + a.mg_delimiter + u"<br><br>1<br>" + a.mg_delimiter;
  a.btn_emailClick();
  const text rule(26, u'-');
  ASSERT_EQ(tk->opened_urls.size(), 1u);
  EXPECT_EQ(tk->opened_urls[0], mailto_url(u"\r\n3\r\n\r\n" + rule + u"\r\n\r\n2\r\n\r\n" + rule +
                                           u"\r\n\r\n1\r\n\r\n" + rule + kSignature));
}

TEST_F(email_key_test, empty_result_sends_the_signature_alone) {
  auto& a = start();
  a.mg_result.clear();
  a.btn_emailClick();
  ASSERT_EQ(tk->opened_urls.size(), 1u);
  EXPECT_EQ(tk->opened_urls[0], mailto_url(u"\r\n" + kSignature));
}

TEST_F(email_key_test, body_cannot_end_the_query) {
  auto& a = start();
  a.mg_result = u"ERROR: A & B = C";
  a.btn_emailClick();
  const text url = tk->opened_urls.at(0);
  const text query = url.substr(url.find(u"&body=") + 6);
  EXPECT_FALSE(contains_any_of(query, u"& =#?"));
  EXPECT_TRUE(contains(query, u"ERROR%3A%20A%20%26%20B%20%3D%20C"));
}

}  // namespace
}  // namespace korvane
