// A folder of this process's own in the temporary directory: made under a
// name no other process has (mkdtemp), open to its owner only, and removed
// with everything in it when the object goes. Benchmarks keep their
// calculators' storage there, never in a fixed folder of the shared
// temporary directory.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace korvane {

class private_temp_folder {
 public:
  private_temp_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no private temporary folder");
    path_ = pattern;
  }
  ~private_temp_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  private_temp_folder(const private_temp_folder&) = delete;
  private_temp_folder& operator=(const private_temp_folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvane
