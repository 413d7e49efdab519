// Feeds arbitrary bytes to the settings file reader through the headless
// toolkit, then writes the file again. Any crash, hang or sanitizer report
// is a finding; so is a file the app writes that does not read back to the
// same bytes (the writer's output must be a fixed point of load and save),
// and a state that a save and a load do not bring back: the settings, the
// records and the log, after the app has added calculations of its own
// (keypad entries made from the input's last bytes) to what it read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/document_class.h"
#include "platform/headless/headless_toolkit.h"

namespace {

const std::filesystem::path& storage() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("korvane-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

// Starts the app on the stored file and writes it back; returns the bytes.
std::string load_and_save() {
  korvane::headless_toolkit tk(storage());
  korvane::document_class app(tk);
  app.save_dat();
  return tk.read_file().value_or("");
}

// Pieces the keypad writes into an entry, one picked by each byte.
constexpr const char16_t* kPieces[] = {u"1",   u"2",    u"7",       u"0",  u" + ",  u" - ", u" × ",  u" ÷ ",
                                       u"^",   u"(",    u")",       u".",  u"_",    u"/",   u"!′!",  u"!″!",
                                       u"!m!", u"!cm!", u"!sq.ft!", u"√(", u"sin(", u"π",   u"!yd!", u"3"};

// Everything a save is meant to keep.
struct kept_state {
  std::vector<int> settings;
  std::vector<korvane::history> records;
  korvane::text log;
  int count = 0;
  int position = 0;
};

kept_state state_of(const korvane::document_class& a) {
  return {{a.mg_bgcolor, a.mg_language, a.mg_DP_max, a.mg_RF_max, a.mg_radians, a.mg_current_keyboard,
           a.mg_current_type, a.mg_unit_system, a.mg_fraction_decimal, a.mg_prime_symbol},
          a.ma_mg_history,
          a.mg_history.str(),
          a.mg_history_count,
          a.mg_h_postion};
}

bool same_record(const korvane::history& x, const korvane::history& y) {
  return x.mg_text == y.mg_text && x.mg_radians == y.mg_radians && x.mg_LastKey == y.mg_LastKey &&
         x.mg_period == y.mg_period && x.mg_slash == y.mg_slash && x.mg_underline == y.mg_underline &&
         x.mg_division == y.mg_division && x.mg_power == y.mg_power && x.mg_equal == y.mg_equal &&
         x.mg_left == y.mg_left;
}

bool same_state(const kept_state& x, const kept_state& y) {
  if (x.settings != y.settings || x.log != y.log || x.count != y.count || x.position != y.position)
    return false;
  if (x.records.size() != y.records.size()) return false;
  for (size_t i = 0; i < x.records.size(); ++i) {
    if (!same_record(x.records[i], y.records[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(storage() / "korvane_dat.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::string first = load_and_save();
  const std::string second = load_and_save();
  if (first != second) std::abort();

  // The app adds calculations of its own to what it read, then saves; a
  // restart must find the same state.
  using namespace korvane;
  kept_state before;
  {
    headless_toolkit tk(storage());
    document_class app(tk);
    const size_t tail = size < 48 ? size : 48;
    text entry;
    for (size_t i = size - tail; i < size; ++i) {
      const uint8_t b = data[i];
      if (b == '\n' || entry.size() > 240) {
        app.mg_text = entry.empty() ? text(u"1") : entry;
        app.mg_LastKey = 1;
        app.mg_left = 0;
        app.mg_equal = false;
        app.press_equals();
        entry.clear();
      } else {
        entry += kPieces[b % (sizeof(kPieces) / sizeof(kPieces[0]))];
      }
    }
    app.mg_text = entry.empty() ? text(u"2 + 3") : entry;
    app.mg_LastKey = 1;
    app.mg_left = 0;
    app.mg_equal = false;
    app.press_equals();
    before = state_of(app);
    app.save_dat();
  }
  headless_toolkit tk(storage());
  document_class restarted(tk);
  if (!same_state(before, state_of(restarted))) std::abort();
  return 0;
}
