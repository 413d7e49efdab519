// Feeds arbitrary texts to the number readers and the decimal conversion,
// and arbitrary reals to the number writers. Findings: a crash, a hang (an
// absurd exponent must not cost its size in edits), a sanitizer report, or
// a number text that does not read back as the real it was written from.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/document_class.h"
#include "core/number_text.h"
#include "platform/headless/headless_toolkit.h"

namespace {

korvane::document_class& calculator() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / "korvane-fuzz-decimal";
    std::filesystem::create_directories(path);
    std::filesystem::remove(path / "korvane_dat.txt");
    return path;
  }();
  static korvane::headless_toolkit tk(dir);
  static korvane::document_class calc(tk);
  return calc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace korvane;
  auto& calc = calculator();
  const text t = from_utf8(std::string_view(reinterpret_cast<const char*>(data), size));
  text_int(t);
  const fraction f = calc.convert_decimal(t);
  calc.convert_fraction(f);
  calc.square_root(f);
  fraction copy = f;
  calc.reduce(copy);

  if (size >= 8) {
    double x;
    std::memcpy(&x, data, sizeof x);
    const text written = number_text(x);
    const double back = text_number(written);
    if (!std::isnan(x) && !std::isinf(x) && back != x) std::abort();
    exponent_text(x);
    calc.convert_decimal(written);
    fraction g{x, std::fabs(std::round(back)) + 1};
    calc.convert_fraction(g);
    calc.reduce(g);
    calc.m_DP_round(x);
    calc.ml_round_check(x, 3);
  }
  return 0;
}
