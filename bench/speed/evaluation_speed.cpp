// Time per evaluation (calculate, as "=" runs it after keying), built twice,
// natively and as WebAssembly run by node with the shipped module's
// options, so `make bench` shows the two side by side in one run.
//   evaluation_speed FILE...         the mean over all entries of the files,
//                                    on one calculator for the whole run
//   evaluation_speed --each FILE...  each entry on its own, after one round
//                                    of all of them: its first evaluation on
//                                    a new calculator (no unit sizes known
//                                    yet) and the median of the next ones,
//                                    one line per entry:
//                                    "FIRST_US MEDIAN_US ok|error ENTRY"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/document_class.h"
#include "core/text.h"
#include "platform/headless/headless_toolkit.h"

namespace {

using namespace korvane;
using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

class calculator {
 public:
  explicit calculator(const std::filesystem::path& dir) : toolkit_(dir), app_(toolkit_) {
    app_.enter_main_scene();
    toolkit_.run_timers(100);
  }
  void evaluate(const text& entry) {
    app_.mg_text = entry;
    app_.mg_text2.clear();
    app_.mg_equal = false;
    app_.mg_LastKey = 1;
    app_.calculate();
  }
  bool shows_error() const { return app_.mg_result.find(u"ERROR") != text::npos; }

 private:
  headless_toolkit toolkit_;
  document_class app_;
};

void mean_time(const std::filesystem::path& dir, const std::vector<text>& entries) {
  double seconds = 0;
  long evaluations = 0;
  calculator c(dir);
  for (const text& entry : entries) c.evaluate(entry);  // warm-up
  const auto start = clock_type::now();
  while (seconds < 2.0) {
    for (const text& entry : entries) c.evaluate(entry);
    evaluations += static_cast<long>(entries.size());
    seconds = seconds_since(start);
  }
  std::printf("%.3f microseconds per evaluation (%ld evaluations of %zu entries)\n",
              seconds * 1e6 / evaluations, evaluations, entries.size());
}

void time_of_each(const std::filesystem::path& dir, const std::vector<text>& entries) {
  {
    // Every entry once first, on a calculator of its own, so that the code
    // is warm (WebAssembly compiles its hot functions again the first times
    // they run) and "first" is what a new calculator's unit sizes cost.
    calculator warm_up(dir);
    for (const text& entry : entries) warm_up.evaluate(entry);
  }
  for (const text& entry : entries) {
    calculator c(dir);
    auto start = clock_type::now();
    c.evaluate(entry);
    const double first = seconds_since(start);
    std::vector<double> next;
    const auto all = clock_type::now();
    while (next.size() < 5 || (next.size() < 25 && seconds_since(all) < 0.1)) {
      start = clock_type::now();
      c.evaluate(entry);
      next.push_back(seconds_since(start));
    }
    std::nth_element(next.begin(), next.begin() + next.size() / 2, next.end());
    std::printf("%.1f %.1f %s %s\n", first * 1e6, next[next.size() / 2] * 1e6,
                c.shows_error() ? "error" : "ok", to_utf8(entry).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool each = argc > 1 && std::strcmp(argv[1], "--each") == 0;
  std::vector<text> entries;
  for (int i = each ? 2 : 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') entries.push_back(from_utf8(line));
  }
  if (entries.empty()) {
    std::fprintf(stderr, "usage: evaluation_speed [--each] FILE...\n");
    return 2;
  }
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("korvane-speed-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  if (each) {
    time_of_each(dir, entries);
  } else {
    mean_time(dir, entries);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
