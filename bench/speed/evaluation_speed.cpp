// Time per evaluation (calculate, as "=" runs it after keying) of the golden
// entries, on one calculator for the whole run. Built twice, natively and
// as WebAssembly run by node with the shipped module's options, so
// `make bench` shows the two side by side in one run.
//   evaluation_speed FILE...
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/document_class.h"
#include "core/text.h"
#include "platform/headless/headless_toolkit.h"

int main(int argc, char** argv) {
  using namespace korvane;
  std::vector<text> entries;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) entries.push_back(from_utf8(line));
  }
  if (entries.empty()) {
    std::fprintf(stderr, "usage: evaluation_speed FILE...\n");
    return 2;
  }
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("korvane-speed-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  double seconds = 0;
  long evaluations = 0;
  {
    headless_toolkit tk(dir);
    document_class app(tk);
    app.enter_main_scene();
    tk.run_timers(100);
    const auto evaluate = [&app](const text& entry) {
      app.mg_text = entry;
      app.mg_text2.clear();
      app.mg_equal = false;
      app.mg_LastKey = 1;
      app.calculate();
    };
    for (const text& entry : entries) evaluate(entry);  // warm-up
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    while (seconds < 2.0) {
      for (const text& entry : entries) evaluate(entry);
      evaluations += static_cast<long>(entries.size());
      seconds = std::chrono::duration<double>(clock::now() - start).count();
    }
  }
  std::filesystem::remove_all(dir);
  std::printf("%.3f microseconds per evaluation (%ld evaluations of %zu entries)\n",
              seconds * 1e6 / evaluations, evaluations, entries.size());
  return 0;
}
