// Entries through the calculator and the exact reference on big rationals:
// wherever the reference has a value, the calculator's exact fraction must
// be it, its decimals the value rounded once, its composite unit forms sum
// to it within their rounding; where the reference demands an error, the
// calculator shows one; no text ever holds NaN or Infinity. The first byte
// picks the settings and whether the rest is an entry text or the seed of
// a random entry in the keypad's notation.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "comparison.h"
#include "core/document_class.h"
#include "platform/headless/headless_toolkit.h"

namespace {

korvane::document_class& calculator() {
  static const std::filesystem::path dir = [] {
    auto p =
        std::filesystem::temp_directory_path() / ("korvane-fuzz-reference-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }();
  static korvane::headless_toolkit tk(dir, korvane::headless_device{});
  static korvane::document_class app(tk);
  static const bool entered = [] {
    app.enter_main_scene();
    tk.run_timers(100);
    return true;
  }();
  (void)entered;
  return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  if (size < 2) return 0;
  const uint8_t flags = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::mt19937_64 random(std::hash<std::string>{}(rest));
  const std::string entry = (flags & 1) ? reference::random_entry(random) : rest.substr(0, 300);
  reference::comparison_settings settings = reference::random_settings(random);
  settings.output_format = (flags >> 1) & 3;
  settings.unit_system = ((flags >> 3) & 3) % 3;

  const std::string problem = reference::compare_with_reference(calculator(), entry, settings);
  if (!problem.empty()) {
    std::fprintf(stderr, "entry %s (places %d, step %d): %s\n", entry.c_str(), settings.decimal_places,
                 settings.rounding_denominator, problem.c_str());
    std::abort();
  }
  return 0;
}
