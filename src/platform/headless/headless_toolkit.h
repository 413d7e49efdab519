// In-memory toolkit for tests, benchmarks and tools. Storage is a real file
// in a directory chosen at creation; the clock is the wall clock plus an
// offset that tests move with advance(), which also fires due timers.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace korvane {

struct headless_device {
  text os_description = u"Linux x86_64";
  text language_code = u"en-US";
  int width = 390;
  int height = 844;
};

class headless_toolkit : public toolkit {
 public:
  // `storage_dir` is where the settings file lives; it must exist.
  explicit headless_toolkit(std::filesystem::path storage_dir, headless_device device = {});

  std::optional<std::string> read_file() override;
  bool write_file(std::string_view bytes) override;

  text os_description() override { return device_.os_description; }
  text language_code() override { return device_.language_code; }
  int screen_width() override { return device_.width; }
  int screen_height() override { return device_.height; }
  bool surface_attached() override { return true; }

  double now_ms() override;
  void set_timeout(int ms, std::function<void()> fn) override;

  void open_url(const text& url) override { opened_urls.push_back(url); }

  void on_activate(std::function<void()> fn) override { activate_ = std::move(fn); }
  void on_exit(std::function<void()> fn) override { exit_ = std::move(fn); }
  bool has_activate_handler() const override { return static_cast<bool>(activate_); }
  bool has_exit_handler() const override { return static_cast<bool>(exit_); }
  void on_resize(std::function<void()> fn) override { resize_ = std::move(fn); }
  bool has_resize_handler() const override { return static_cast<bool>(resize_); }

  // --- Test controls. -------------------------------------------------------
  std::filesystem::path file_path() const;
  void set_refuse_writes(bool refuse) { refuse_writes_ = refuse; }
  // Moves the clock forward and runs every timer that became due, in order.
  void advance(double ms);
  // Runs timers until none is left (each run moves the clock to its time);
  // stops after `limit` timers so a timer loop cannot hang a test.
  int run_timers(int limit = 10000);
  size_t pending_timers() const { return timers_.size(); }
  // Changes the reported screen size and notifies the resize handler.
  void resize(int width, int height);
  void activate() {
    if (activate_) activate_();
  }
  void exit() {
    if (exit_) exit_();
  }

  std::vector<text> opened_urls;

 private:
  struct timer {
    double due;
    long order;
    std::function<void()> fn;
  };

  std::vector<timer>::iterator next_due();

  std::filesystem::path dir_;
  headless_device device_;
  bool refuse_writes_ = false;
  double offset_ms_ = 0;
  long timer_order_ = 0;
  std::vector<timer> timers_;
  std::function<void()> activate_;
  std::function<void()> exit_;
  std::function<void()> resize_;
};

}  // namespace korvane
