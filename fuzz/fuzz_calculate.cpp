// Arbitrary entry texts through the "=" key and the whole evaluation
// driver, then through the e-mail conversion of the result page. Findings:
// a crash, a hang, a sanitizer report, a plain text that differs from its
// step-by-step conversion, a history that no longer keeps its bound and
// its count, a failed "=" whose result page shows no "ERROR: " text, or a
// log holding "_" or ";" (which its record in the stored file cannot) or
// more than 25 results.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/document_class.h"
#include "core/text_scan.h"
#include "platform/headless/headless_toolkit.h"
#include "present/plain_text.h"

namespace {

korvane::headless_toolkit& toolkit() {
  static const std::filesystem::path dir = [] {
    auto p =
        std::filesystem::temp_directory_path() / ("korvane-fuzz-calculate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  static korvane::headless_toolkit tk(dir, korvane::headless_device{});
  return tk;
}

// One calculator for the whole run, on its built main screen, so that the
// history fills and keeps rolling over.
korvane::document_class& calculator() {
  static korvane::document_class app(toolkit());
  static const bool entered = [] {
    app.enter_main_scene();
    toolkit().run_timers(100);
    return true;
  }();
  (void)entered;
  return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  if (size == 0) return 0;
  document_class& a = calculator();
  // The first byte picks the settings that change the result texts.
  const uint8_t flags = data[0];
  a.mg_radians = flags & 1;
  a.mg_fraction_decimal = (flags >> 1) & 3;
  a.mg_unit_system = ((flags >> 3) & 3) % 3;
  // Entries up to the length the keypad lets "=" evaluate, and a little more.
  text entry = from_utf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  if (entry.size() > 300) entry.resize(300);

  a.mg_text2.clear();
  a.mg_result.clear();
  a.mg_equal = false;
  a.mg_text = entry;
  a.mg_left = 0;
  a.mg_LastKey = a.update_last_key();
  const int recorded_before = a.m_unsaved_calculations;
  a.press_equals();
  const bool recorded = a.m_unsaved_calculations != recorded_before;

  // The one-pass plain text must read every page as the steps do; the
  // entry itself stands in for a page too, as arbitrary markup.
  for (const text* page : {&a.mg_result, &a.mg_text_webview, &entry}) {
    if (plain_text_of_page(*page) != plain_text_by_steps(*page)) std::abort();
  }
  mailto_url(email_body(a.mg_history));

  if (a.mg_history_count != static_cast<int>(a.ma_mg_history.size()) ||
      a.mg_history_count > a.mg_history_max) {
    std::abort();
  }

  // A failed "=" says why on the result page, except for an entry with
  // nothing in it, whose value is shown as 0.
  if (!recorded) {
    const headless_element* page = ::toolkit().find_by_name(u"result_webview");
    const bool told = page && contains(page->page, u"ERROR: ");
    const bool nothing_keyed = a.mg_result == u"0";
    if (!told && !nothing_keyed) std::abort();
  }
  // The log keeps to what its record in the file can hold, and to its bound.
  const text& log = a.mg_history.str();
  if (contains_char(log, u'_') || contains_char(log, u';')) std::abort();
  size_t results = 0;
  for (size_t at = log.find(a.mg_delimiter); at != text::npos; at = log.find(a.mg_delimiter, at + 1))
    ++results;
  if (results > static_cast<size_t>(a.mg_history_max)) std::abort();
  return 0;
}
