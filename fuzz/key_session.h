// A session of key taps on the upright main screen, each byte one key of
// the shown keyboard or of the toolbar, as a person could tap them
// (disabled keys do not react), checked after every tap for a state that
// the keypad promises never to reach: open parentheses below zero, an
// entry being keyed past the length limit and the most one key adds at it,
// an entry being keyed that holds " = ", a blank entry display, or a
// history that a save and a restart do not bring back whole. Shared by the
// key fuzzer and the soak run.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/document_class.h"
#include "core/text_scan.h"
#include "platform/headless/headless_toolkit.h"
#include "present/plain_text.h"

namespace key_session {

constexpr const char16_t* kToolbar[] = {
    u"btn_back",  u"btn_forward",        u"btn_undo",         u"btn_history",  u"btn_us_m",
    u"show_hide", u"btn_convert_circle", u"btn_clearhistory", u"m_fr_ok",      u"m_fr_c",
    u"m_fr_ce",   u"m_fr_backspace",     u"fraction_0_0",     u"fraction_0_1", u"fraction_0_2"};

// Bytes that are no key: a turn of the device, and a save with a restart.
constexpr uint8_t kTurn = 0xFF;
constexpr uint8_t kRestart = 0xFE;

// The fraction panel's OK writes the most at the limit: 29 units.
constexpr size_t kLongestKeyedEntry = 255 + 29;

// This process's own folder, removed when it ends.
inline const std::filesystem::path& storage() {
  static const struct folder {
    std::filesystem::path path;
    folder() {
      path = std::filesystem::temp_directory_path() / ("korvane-fuzz-keys-" + std::to_string(::getpid()));
      std::filesystem::create_directories(path);
    }
    ~folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } dir;
  return dir.path;
}

inline korvane::text display_text(const korvane::headless_toolkit& tk) {
  const korvane::headless_element* view = tk.find_by_name(u"m_text_webview");
  if (!view) return {};
  const size_t head_end = view->page.find(u"</head>");
  return korvane::trim_white_space(korvane::plain_text_of_page(
      head_end == korvane::text::npos ? view->page : view->page.substr(head_end)));
}

// A broken promise: named on the error stream, then the run stops.
inline void check(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "key session: %s\n", promise);
  std::abort();
}

// Taps one session of key bytes on a fresh calculator, checking after
// every tap.
inline void tap_session(const uint8_t* data, size_t size) {
  using namespace korvane;
  std::filesystem::remove(storage() / "korvane_dat.txt");
  auto tk = std::make_unique<headless_toolkit>(storage());
  auto app = std::make_unique<document_class>(*tk);
  app->enter_main_scene();
  tk->run_timers();
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    const size_t toolbar_keys = sizeof(kToolbar) / sizeof(kToolbar[0]);
    element_id id = 0;
    if (b < 40 && b < app->ma_btns.size()) {
      id = app->ma_btns[b];
    } else if (b >= 40 && b - 40u < toolbar_keys) {
      if (const headless_element* e = tk->find_by_name(kToolbar[b - 40])) id = e->id;
    } else if (b == kTurn) {
      tk->resize(app->mg_orientation == 0 ? 844 : 390, app->mg_orientation == 0 ? 390 : 844);
      tk->run_timers();
    } else if (b == kRestart) {
      app->save_dat();
      const std::vector<history> records = app->ma_mg_history;
      const text log = app->mg_history.str();
      app.reset();
      tk = std::make_unique<headless_toolkit>(storage());
      app = std::make_unique<document_class>(*tk);
      check(app->mg_history.str() == log, "the log comes back after a restart");
      check(app->ma_mg_history.size() == records.size(), "every record comes back after a restart");
      for (size_t k = 0; k < records.size(); ++k) {
        check(app->ma_mg_history[k].mg_text == records[k].mg_text, "each record's text comes back");
      }
      app->enter_main_scene();
      tk->run_timers();
    }
    if (id != 0) tk->tap(id);
    const bool keying = !app->mg_equal && app->mg_LastKey != 10;
    check(app->mg_left >= 0, "no parenthesis closed that was not opened");
    check(!keying || app->mg_text.size() <= kLongestKeyedEntry, "an entry being keyed keeps the limit");
    check(!keying || !contains(app->mg_text, u" = "), "an entry being keyed is not evaluated");
    check(!display_text(*tk).empty(), "the entry display is never blank");
  }
}

}  // namespace key_session
