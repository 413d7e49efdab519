// korvane-batch: evaluates entry texts read from standard input with the
// calculator's own pipeline and writes one JSON object per line.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "fd_output.h"
#include "modes.h"
#include "options.h"

namespace {

using korvane::batch::mode_runner;

// Mode options and their runners; the entry mode runs without one. A new
// mode adds its line here, such as {"--keys", korvane::batch::run_key_mode}.
const std::vector<std::pair<std::string, mode_runner>> kModes = {{"--keys", korvane::batch::run_key_mode}};

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<std::string> mode_names;
  for (const auto& m : kModes) mode_names.push_back(m.first);

  std::string error;
  const auto opts = korvane::batch::parse_options(args, mode_names, error);
  if (!opts) {
    std::cerr << "korvane-batch: " << error << "; " << korvane::batch::usage(mode_names) << "\n";
    return 2;
  }
  mode_runner run = korvane::batch::run_entry_mode;
  for (const auto& m : kModes) {
    if (m.first == opts->mode) run = m.second;
  }
  korvane::batch::fd_output standard_output(STDOUT_FILENO);
  std::ostream out(&standard_output);
  try {
    const int status = run(*opts, std::cin, out);
    if (status == korvane::batch::kOutputFailed && !out) {
      std::cerr << "korvane-batch: the output could not be written\n";
    }
    return status;
  } catch (const std::exception& e) {
    // Only the setting-up can fail this way (no place for the calculator's
    // storage); a fault on one line is reported on that line.
    std::cerr << "korvane-batch: " << e.what() << "\n";
    return 1;
  }
}
