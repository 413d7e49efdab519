// The stored file under faults: a storage that refuses writes, a second
// copy of the app writing the same file, and the calculator going while
// the toolkit it gave handlers to stays.
#include <memory>

#include "app_fixture.h"

namespace korvane {
namespace {

using testing::app_test;

constexpr const char16_t* kUnsaved = u"ERROR: THE HISTORY COULD NOT BE SAVED";

class storage_faults_test : public app_test {};

TEST_F(storage_faults_test, a_refused_write_is_told_once_and_tried_again) {
  auto& a = open_main();
  ASSERT_TRUE(keys(u"2 + 3 ="));
  tk->set_refuse_writes(true);
  tk->exit();
  EXPECT_NE(result_page().find(kUnsaved), text::npos);
  EXPECT_FALSE(a.mg_keyboard) << "the notice is on the result page";
  ASSERT_TRUE(keys(u"show_hide 4 ="));
  tk->exit();
  EXPECT_TRUE(a.mg_keyboard) << "told once per visit: the keypad stays";
  EXPECT_FALSE(tk->read_file().has_value());
  tk->set_refuse_writes(false);
  tk->exit();
  ASSERT_TRUE(tk->read_file().has_value());
  EXPECT_NE(tk->read_file()->find("mg_text_2 + 3;"), std::string::npos);
  EXPECT_EQ(start().ma_mg_history.size(), 2u) << "nothing was lost";
}

TEST_F(storage_faults_test, a_refused_write_in_the_settings_scene_is_told_back_on_the_main_screen) {
  open_main();
  tk->set_refuse_writes(true);
  ASSERT_TRUE(tap(u"btn_info"));
  ASSERT_TRUE(tap(u"btn_ok"));
  EXPECT_NE(result_page().find(kUnsaved), text::npos);
}

// Two copies of the app on one file, as two tabs of a browser: a copy that
// hears of the other's write takes its history and keeps its own unsaved
// calculations as the newest, within the bound.
TEST_F(storage_faults_test, two_copies_keep_both_histories) {
  struct copy {
    std::unique_ptr<headless_toolkit> tk;
    std::unique_ptr<document_class> app;
  };
  auto open_copy = [&] {
    copy c;
    c.tk = std::make_unique<headless_toolkit>(dir.path(), headless_device{u"Linux", u"en-US", 390, 844});
    c.app = std::make_unique<document_class>(*c.tk);
    return c;
  };
  copy first = open_copy();
  copy second = open_copy();
  const auto evaluate = [](copy& c, const char16_t* entry) {
    c.app->mg_text = entry;
    c.app->mg_LastKey = 1;
    c.app->press_equals();
  };
  for (int i = 0; i < 20; ++i) evaluate(first, u"1 + 1");
  first.app->save_dat();
  for (int i = 0; i < 10; ++i) evaluate(second, u"2 + 2");
  second.tk->file_changed_elsewhere();
  const auto& records = second.app->ma_mg_history;
  ASSERT_EQ(records.size(), 25u);
  EXPECT_EQ(records.front().mg_text, u"1 + 1");
  EXPECT_EQ(records[14].mg_text, u"1 + 1");
  EXPECT_EQ(records[15].mg_text, u"2 + 2");
  EXPECT_EQ(records.back().mg_text, u"2 + 2");
  const text log = second.app->mg_history.str();
  EXPECT_EQ(log.rfind(u"2 + 2", 0), 0u) << "newest first";
  EXPECT_EQ(log.find(u"1 + 1"), log.rfind(u"2 + 2") + log.substr(log.rfind(u"2 + 2")).find(u"1 + 1"));
  size_t results = 0;
  for (size_t at = 0; (at = log.find(second.app->mg_delimiter, at)) != text::npos; ++at) ++results;
  EXPECT_EQ(results, 25u);
  EXPECT_EQ(second.app->mg_history_count, 25);

  // The second copy saves; the first hears of it and takes everything,
  // having nothing unsaved of its own.
  second.app->save_dat();
  first.tk->file_changed_elsewhere();
  EXPECT_EQ(first.app->ma_mg_history.size(), 25u);
  EXPECT_EQ(first.app->ma_mg_history.back().mg_text, u"2 + 2");
  EXPECT_EQ(first.app->mg_history.str(), second.app->mg_history.str());
}

TEST_F(storage_faults_test, a_calculator_that_is_gone_is_never_called) {
  open_main();
  ASSERT_TRUE(keys(u"2 + 3 = 0|0"));
  tk->resize(844, 390);  // leaves a layout timer pending
  app.reset();
  EXPECT_FALSE(tk->has_activate_handler());
  EXPECT_FALSE(tk->has_exit_handler());
  EXPECT_FALSE(tk->has_resize_handler());
  EXPECT_FALSE(tk->has_file_changed_handler());
  EXPECT_TRUE(tk->elements().empty());
  tk->activate();
  tk->exit();
  tk->resize(390, 844);
  tk->press_key(u"5");
  tk->file_changed_elsewhere();
  tk->run_timers();
  EXPECT_FALSE(tk->read_file().has_value()) << "nothing saved after the end";
}

}  // namespace
}  // namespace korvane
