// Feeds arbitrary bytes to the settings file reader through the headless
// toolkit, then writes the file again. Any crash, hang or sanitizer report
// is a finding; so is a file the app writes that does not read back to the
// same bytes (the writer's output must be a fixed point of load and save).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(storage() / "korvane_dat.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::string first = load_and_save();
  const std::string second = load_and_save();
  if (first != second) std::abort();
  return 0;
}
