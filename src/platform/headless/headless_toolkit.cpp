/*
 * Stores the settings file on disk and runs timers against a clock that tests can push forward.
 * Due times are stamped from now_ms(), and advance() and run_timers() raise the offset it adds to
 * the wall clock. No timer fires by itself, however much real time passes: callbacks run only
 * inside those two calls, on the caller's thread.
 */
#include "platform/headless/headless_toolkit.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

namespace korvane {

namespace {
constexpr const char* kFileName = "korvane_dat.txt";
}

headless_toolkit::headless_toolkit(std::filesystem::path storage_dir, headless_device device)
    : dir_(std::move(storage_dir)), device_(std::move(device)) {}

std::filesystem::path headless_toolkit::file_path() const { return dir_ / kFileName; }

// An existing empty file gives an empty string, while one that cannot be opened gives nothing.
std::optional<std::string> headless_toolkit::read_file() {
  std::ifstream in(file_path(), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool headless_toolkit::write_file(std::string_view bytes) {
  if (refuse_writes_) return false;
  // Write a temporary file and rename it over the old one, so a failed or
  // interrupted write never leaves a half-written settings file.
  const auto tmp = dir_ / (std::string(kFileName) + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out so that a write error shows up here, before the rename replaces
    // the old file.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_path(), ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

double headless_toolkit::now_ms() {
  using namespace std::chrono;
  const auto wall = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<double>(wall) + offset_ms_;
}

void headless_toolkit::set_timeout(int ms, std::function<void()> fn) {
  timers_.push_back({now_ms() + std::max(ms, 0), timer_order_++, std::move(fn)});
}

std::vector<headless_toolkit::timer>::iterator headless_toolkit::next_due() {
  return std::min_element(timers_.begin(), timers_.end(), [](const timer& a, const timer& b) {
    // Timers due at the same moment run in the order they were set.
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
}

// The end time is fixed at the start, and timers set by callbacks count too. With advance(100), a
// timer due at 30 that sets another for 50 later sees it run at about 80; one due at 130 stays
// pending.
void headless_toolkit::advance(double ms) {
  const double until = now_ms() + ms;
  for (;;) {
    auto next = next_due();
    if (next == timers_.end() || next->due > until) break;
    // The clock stands at the timer's time while it runs, so a timer that
    // sets another one schedules it from there, not from the start.
    const double wait = next->due - now_ms();
    if (wait > 0) offset_ms_ += wait;
    auto fn = std::move(next->fn);
    // The entry is erased before the call because the callback may set a timer, and growing the
    // vector would invalidate `next`.
    timers_.erase(next);
    fn();
  }
  offset_ms_ += std::max(0.0, until - now_ms());
}

int headless_toolkit::run_timers(int limit) {
  int ran = 0;
  while (!timers_.empty() && ran < limit) {
    auto next = next_due();
    const double wait = next->due - now_ms();
    if (wait > 0) offset_ms_ += wait;
    auto fn = std::move(next->fn);
    timers_.erase(next);
    fn();
    ++ran;
  }
  return ran;
}

void headless_toolkit::resize(int width, int height) {
  device_.width = width;
  device_.height = height;
  // Runs after both sizes are stored, so the handler reads the new ones.
  if (resize_) resize_();
}

}  // namespace korvane
