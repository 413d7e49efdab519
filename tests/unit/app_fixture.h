// A calculator on the headless toolkit, with its storage in a fresh
// temporary directory that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/document_class.h"
#include "platform/headless/headless_toolkit.h"

namespace korvane::testing {

class temp_dir {
 public:
  temp_dir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("korvane-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~temp_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class app_test : public ::testing::Test {
 protected:
  // Creates the calculator for a device; call again to "restart" the app on
  // the same storage.
  document_class& start(headless_device device = {}) {
    app.reset();
    tk = std::make_unique<headless_toolkit>(dir.path(), device);
    app = std::make_unique<document_class>(*tk);
    return *app;
  }

  // Starts the calculator and enters the main scene on a screen of that
  // size (upright by default) with keyboard `keyboard` shown.
  document_class& open_main(int keyboard = 1, int width = 390, int height = 844) {
    auto& a = start({u"Linux x86_64", u"en-US", width, height});
    a.mg_current_keyboard = keyboard;
    a.mg_current_type = keyboard > 0 ? keyboard - 1 : 0;
    a.enter_main_scene();
    tk->run_timers();
    return a;
  }

  // The keypad button a person taps for `label`: the key showing it, the
  // foot and inch keys also as "ft" and "in" whichever symbol they show,
  // "bksp" for backspace. Null when the shown keyboard has no such key.
  const headless_element* keypad_key(const text& label) const {
    const int cell = app->keypad_cell_of(label == u"bksp" ? text(u"`") : label, app->mg_current_keyboard);
    if (cell < 0 || cell >= static_cast<int>(app->ma_btns.size())) return nullptr;
    return tk->element(app->ma_btns[cell]);
  }

  // Taps a key as a person would: a keypad key by label (see keypad_key),
  // any other button by its name ("btn_back", "btn_history", "show_hide").
  // False when the key is not there or does not react (hidden, disabled).
  bool tap(const text& label) {
    const headless_element* e = keypad_key(label);
    if (!e) e = tk->find_by_name(label);
    return e && tk->tap(e->id);
  }
  bool tap(const char16_t* label) { return tap(text(label)); }

  // Taps labels separated by blanks; a run of digits taps its digits one by
  // one ("12 + 3" is "1", "2", "+", "3"). Stops at the first key that does
  // not react and returns false.
  bool keys(const text& sequence) {
    size_t i = 0;
    while (i < sequence.size()) {
      if (sequence[i] == u' ') {
        ++i;
        continue;
      }
      size_t end = sequence.find(u' ', i);
      if (end == text::npos) end = sequence.size();
      const text token = sequence.substr(i, end - i);
      i = end;
      bool digits = true;
      for (char16_t c : token) digits = digits && c >= u'0' && c <= u'9';
      if (digits) {
        for (char16_t c : token) {
          if (!tap(text(1, c))) return false;
        }
      } else if (!tap(token)) {
        return false;
      }
    }
    return true;
  }

  // Whether the key for a label can be tapped now.
  bool enabled(const text& label) const {
    const headless_element* e = keypad_key(label);
    if (!e) e = tk->find_by_name(label);
    return e && e->enabled && e->visible;
  }

  // The pages of the entry display and of the result page.
  text entry_page() const { return view_page(u"m_text_webview"); }
  text result_page() const { return view_page(u"result_webview"); }

  temp_dir dir;
  std::unique_ptr<headless_toolkit> tk;
  std::unique_ptr<document_class> app;

 private:
  text view_page(const text& name) const {
    const headless_element* e = tk->find_by_name(name);
    return e ? e->page : text();
  }
};

}  // namespace korvane::testing
