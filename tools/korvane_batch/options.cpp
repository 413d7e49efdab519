/*
 * Turns the argument list into settings and a mode in one pass from left to right, starting from
 * the defaults. An argument is tried as --radians, then as a mode name, then against a table that
 * ties an option to its settings field and range. The first bad argument ends the parse with a
 * message.
 */
#include "options.h"

#include <algorithm>

namespace korvane::batch {

namespace {

struct ranged_option {
  const char* name;
  int settings::*field;
  int low;
  int high;
};

const ranged_option kRanged[] = {
    {"--rf", &settings::fraction_rounding, 0, 9}, {"--dp", &settings::decimal_places, 0, 8},
    {"--system", &settings::unit_system, 0, 2},   {"--format", &settings::output_format, 0, 3},
    {"--symbols", &settings::symbols, 0, 1},
};

// A whole number written with digits only, within [low, high].
bool read_in_range(const std::string& s, int low, int high, int& value) {
  // At most three digits, so std::stoi cannot overflow; "007" reads as 7, while a sign or a blank
  // is refused.
  if (s.empty() || s.size() > 3 ||
      !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // Stored before the range check: 12 for --rf reaches the field, but the caller then returns no
  // options.
  value = std::stoi(s);
  return value >= low && value <= high;
}

}  // namespace

std::string usage(const std::vector<std::string>& modes) {
  std::string line =
      "usage: korvane-batch [--rf 0-9] [--dp 0-8] [--system 0-2] [--format 0-3] [--symbols 0-1] [--radians]";
  for (const auto& mode : modes) line += " [" + mode + "]";
  return line;
}

std::optional<options> parse_options(const std::vector<std::string>& args,
                                     const std::vector<std::string>& modes, std::string& error) {
  options out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--radians") {
      out.app.radians = true;
      continue;
    }
    if (std::find(modes.begin(), modes.end(), arg) != modes.end()) {
      // Repeating the same mode is accepted.
      if (!out.mode.empty() && out.mode != arg) {
        error = "options " + out.mode + " and " + arg + " exclude each other";
        return std::nullopt;
      }
      out.mode = arg;
      continue;
    }
    const auto* option = std::find_if(std::begin(kRanged), std::end(kRanged),
                                      [&](const ranged_option& r) { return arg == r.name; });
    if (option == std::end(kRanged)) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "option " + arg + " needs a value";
      return std::nullopt;
    }
    // Moves past the value so that it is not read as an option; with "--dp 2 --dp 5" the later 5
    // stands.
    const std::string& value = args[++i];
    if (!read_in_range(value, option->low, option->high, out.app.*(option->field))) {
      error = "option " + arg + " takes a whole number from " + std::to_string(option->low) + " to " +
              std::to_string(option->high) + ", not '" + value + "'";
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace korvane::batch
