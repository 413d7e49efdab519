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
    path_ = std::filesystem::temp_directory_path() / ("korvane-test-" + std::to_string(rd()) + std::to_string(rd()));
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

  temp_dir dir;
  std::unique_ptr<headless_toolkit> tk;
  std::unique_ptr<document_class> app;
};

}  // namespace korvane::testing
