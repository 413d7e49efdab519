// Command-line options of korvane-batch.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvane::batch {

// The calculator's settings for a run; the defaults are the start-up values
// of an English device.
struct settings {
  int fraction_rounding = 3;  // --rf, 0..9
  int decimal_places = 2;     // --dp, 0..8
  int unit_system = 0;        // --system, 0 Auto, 1 US, 2 Metric
  int output_format = 1;      // --format, 0..3
  int symbols = 0;            // --symbols, 0 "′ and ″", 1 "ft and in"
  bool radians = false;       // --radians
};

struct options {
  settings app;
  std::string mode;  // "" for entry lines, else the mode option that was given
};

// Parses the arguments after the program name. `modes` lists the mode
// options the tool knows (such as "--keys"). On a bad option or value,
// nothing is returned and `error` says why in one line.
std::optional<options> parse_options(const std::vector<std::string>& args,
                                     const std::vector<std::string>& modes, std::string& error);

// The one-line usage, naming the mode options the tool knows.
std::string usage(const std::vector<std::string>& modes);

}  // namespace korvane::batch
