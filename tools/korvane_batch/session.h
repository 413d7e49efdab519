// One calculator on the headless toolkit for a whole run, so that what a
// line leaves (the history of tapped keys, the memos of unit sizes) is
// there for the next. Its storage is a fresh directory that is removed at
// the end: the run reads no settings file and leaves none.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/document_class.h"
#include "options.h"
#include "platform/headless/headless_toolkit.h"

namespace korvane::batch {

class session {
 public:
  explicit session(const settings& app_settings);
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  document_class& app() { return *app_; }
  headless_toolkit& toolkit() { return *toolkit_; }

  // Evaluates an entry text as "=" evaluates a keyed entry.
  void evaluate(const text& entry);
  // For a run that reads only each result's state: from now on an
  // evaluation neither joins the history nor updates the toolbar, which
  // nothing would read.
  void keep_state_only();

 private:
  std::filesystem::path storage_;
  std::unique_ptr<headless_toolkit> toolkit_;
  std::unique_ptr<document_class> app_;
};

class json_object;

// The state fields of an output line, in order, after "entry": the shown
// result and the result page as plain text and as HTML, the decimal value,
// the unit kind, the unit system and whether the exact forms are shown.
void add_state_fields(json_object& out, const document_class& app);

}  // namespace korvane::batch
