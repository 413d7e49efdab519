// One calculator for a whole test suite, for tests of operations that read
// only its tables and settings (the evaluator's passes): creating one per
// case would cost more than the cases.
#pragma once

#include "app_fixture.h"

namespace korvane::testing {

class shared_calculator : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new temp_dir;
    tk_ = new headless_toolkit(dir_->path(), {});
    app_ = new document_class(*tk_);
  }
  static void TearDownTestSuite() {
    delete app_;
    delete tk_;
    delete dir_;
    app_ = nullptr;
    tk_ = nullptr;
    dir_ = nullptr;
  }
  static document_class& app() { return *app_; }

 private:
  static inline temp_dir* dir_ = nullptr;
  static inline headless_toolkit* tk_ = nullptr;
  static inline document_class* app_ = nullptr;
};

}  // namespace korvane::testing
