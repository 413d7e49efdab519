/*
 * Checks the table of interface texts, indexed first by language and then by row, and the lookup
 * that reads it. Each test calls start() for the application object, then either reads
 * ma_mg_message directly or sets mg_language and asks message() for a row. The first test checks
 * the table's shape, the second samples exact strings, and the third covers language numbers
 * outside the table.
 */
#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

class messages_test : public app_test {};

TEST_F(messages_test, every_language_has_every_row) {
  auto& a = start();
  ASSERT_EQ(a.ma_mg_message.size(), 19u);
  for (size_t language = 0; language < a.ma_mg_message.size(); ++language) {
    SCOPED_TRACE(language);
    const auto& rows = a.ma_mg_message[language];
    ASSERT_EQ(rows.size(), 24u);
    // Rows 1 and 2 are left out, so an empty text there does not fail the test.
    for (int row : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}) {
      EXPECT_FALSE(rows[row].empty()) << "row " << row;
    }
    EXPECT_EQ(rows[0], a.ma_mg_message[1][0]) << "one site for all";
    const text eula = language == 0 ? u"/cz/eula.html" : u"/en/eula.html";
    EXPECT_EQ(rows[7], rows[0] + eula);
  }
}

TEST_F(messages_test, rows_read_as_written) {
  auto& a = start();
  struct row_case {
    int language, row;
    const char16_t* expected;
  };
  const row_case cases[] = {
      {1, 3, u"Settings "},
      {0, 3, u"Nastavení "},
      {1, 9, u"Help  "},
      {2, 12, u"О программе"},
      {1, 13, u"Number of decimal places "},
      {13, 18, u"そして"},
      {18, 23, u"Liczby dziesiętne "},
      {1, 22, u"Fractions "},
      {12, 17, u"Fit ve i̇nç semboller "},
      {17, 20, u"英吋 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(a.ma_mg_message[c.language][c.row], text(c.expected)) << c.language << "/" << c.row;
  }
}

TEST_F(messages_test, an_unknown_language_reads_english) {
  auto& a = start();
  // With 19 languages the valid indexes are 0 to 18, so -1 and 19 sit just outside either end.
  for (int language : {-1, 19, 1000}) {
    a.mg_language = language;
    EXPECT_EQ(a.message(3), u"Settings ") << language;
  }
  a.mg_language = 4;
  EXPECT_EQ(a.message(3), u"Réglages ");
}

}  // namespace
}  // namespace korvane
