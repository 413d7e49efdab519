// Drop-down lists and tappable fields of the headless toolkit, the contract
// that the settings screen's tests rely on: what opens, closes and changes a
// list, and in which order the notifications come.
#include <gtest/gtest.h>

#include "app_fixture.h"

namespace korvane {
namespace {

// Every test starts with a fresh toolkit holding a three-item list at index 2 and an OK button.
// The handlers all append to one vector, so a single comparison checks both which notifications
// came and in what order.
class headless_lists_test : public ::testing::Test {
 protected:
  headless_lists_test() : tk(dir.path()) {
    dropdown_spec spec;
    spec.name = u"btn_DecimalPlaces";
    spec.items = {{u"0", u"0"}, {u"1", u"1"}, {u"2", u"2"}};
    spec.selected = 2;
    list = tk.add_dropdown(spec);
    // The event's label is logged with its kind. A list opened at the initial selection writes
    // "open 2"; once item 0 is chosen, closing writes "close 0", so the new selection is already
    // in place by then.
    tk.on_list_open(list, [this](const tap_event& e) { events.push_back(u"open " + e.label); });
    tk.on_list_close(list, [this](const tap_event& e) { events.push_back(u"close " + e.label); });
    tk.on_list_change(list, [this](const tap_event& e) { events.push_back(u"change " + e.label); });
    button_spec ok;
    ok.name = u"ok";
    ok.label = u"OK";
    button = tk.add_button(ok);
    tk.on_tap(button, [this](const tap_event&) { events.push_back(u"tap OK"); });
  }

  // Must stay above tk: members are constructed in declaration order, and the toolkit's
  // constructor takes dir.path().
  testing::temp_dir dir;
  headless_toolkit tk;
  element_id list = 0;
  element_id button = 0;
  std::vector<text> events;
};

TEST_F(headless_lists_test, a_chosen_item_changes_the_selection_then_closes_the_list) {
  EXPECT_TRUE(tk.tap(list));
  EXPECT_TRUE(tk.list_open(list));
  EXPECT_TRUE(tk.choose(list, 0));
  EXPECT_FALSE(tk.list_open(list));
  EXPECT_EQ(tk.selected_index(list), 0);
  EXPECT_EQ(tk.element(list)->label, u"0");
  EXPECT_EQ(events, (std::vector<text>{u"open 2", u"change 0", u"close 0"}));
}

TEST_F(headless_lists_test, closing_without_a_new_choice_sends_no_change) {
  struct step {
    const char* name;
    std::function<void()> close;
    std::vector<text> events;
  };
  // No row alters the selection, so the rows can share one fixture. In the third, "close 2" has to
  // come before "tap OK": the list closes first, then the button acts.
  const step steps[] = {
      {"tap on the box again", [&] { tk.tap(list); }, {u"open 2", u"close 2"}},
      {"the same item chosen", [&] { tk.choose(list, 2); }, {u"open 2", u"close 2"}},
      {"a tap elsewhere, which still acts", [&] { tk.tap(button); }, {u"open 2", u"close 2", u"tap OK"}},
      {"closed from code", [&] { tk.close_list(list); }, {u"open 2", u"close 2"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // Cleared before the list opens, so "open 2" belongs to each row's own expectation.
    events.clear();
    tk.open_list(list);
    s.close();
    EXPECT_FALSE(tk.list_open(list));
    EXPECT_EQ(tk.selected_index(list), 2);
    EXPECT_EQ(events, s.events);
  }
}

TEST_F(headless_lists_test, a_closed_disabled_or_hidden_list_takes_no_choice) {
  EXPECT_FALSE(tk.choose(list, 1));
  tk.set_enabled(list, false);
  EXPECT_FALSE(tk.tap(list));
  tk.set_enabled(list, true);
  tk.set_visible(list, false);
  EXPECT_FALSE(tk.tap(list));
  tk.set_visible(list, true);
  tk.open_list(list);
  // The indices run from 0 to 2, so 3 is one past the end. The refusal leaves the list open: no
  // "close 2" is logged until the list is disabled below.
  EXPECT_FALSE(tk.choose(list, 3));
  EXPECT_EQ(tk.selected_index(list), 2);
  EXPECT_EQ(events, (std::vector<text>{u"open 2"}));
  tk.set_enabled(list, false);  // disabling or hiding an open list closes it
  EXPECT_FALSE(tk.list_open(list));
  EXPECT_EQ(events, (std::vector<text>{u"open 2", u"close 2"}));
}

TEST_F(headless_lists_test, selection_from_code_sends_nothing_and_clamps_to_none) {
  tk.set_selected_index(list, 1);
  EXPECT_EQ(tk.selected_index(list), 1);
  // An index past the end selects nothing, giving -1 and an empty label rather than the nearest
  // item, 2.
  tk.set_selected_index(list, 7);
  EXPECT_EQ(tk.selected_index(list), -1);
  EXPECT_EQ(tk.element(list)->label, u"");
  EXPECT_TRUE(events.empty());
}

TEST_F(headless_lists_test, a_field_takes_taps_only_with_a_handler) {
  const element_id field = tk.add_field({u"version", {}, u"KORVANE<br>Version 1.5.0", {}, true});
  EXPECT_TRUE(tk.element(field)->rich);
  EXPECT_FALSE(tk.tap(field));
  int taps = 0;
  tk.on_tap(field, [&](const tap_event&) { ++taps; });
  EXPECT_TRUE(tk.tap(field));
  tk.set_visible(field, false);
  EXPECT_FALSE(tk.tap(field));
  // Of the three taps, only the one made with a handler set and the field visible was counted.
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace korvane
