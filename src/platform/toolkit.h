// The only door to the outside world. The calculator talks to the platform
// through this interface alone; platform/headless keeps everything in memory
// (and a real file) for tests and tools, platform/web maps it onto the DOM.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

namespace korvane {

class toolkit {
 public:
  virtual ~toolkit() = default;

  // --- Storage: one private text file, read whole and written whole. ------
  // The stored bytes, or nothing when there is no file.
  virtual std::optional<std::string> read_file() = 0;
  // Replaces the file. Returns false when the storage refused the write; the
  // previous content is then still there.
  virtual bool write_file(std::string_view bytes) = 0;

  // --- Device facts. -------------------------------------------------------
  virtual text os_description() = 0;  // e.g. the browser's user agent
  virtual text language_code() = 0;   // e.g. "en-GB"
  virtual int screen_width() = 0;     // usable area in pixels, 0 when unknown
  virtual int screen_height() = 0;
  virtual bool surface_attached() = 0;  // the display surface can be drawn on

  // --- Clock and timers. ----------------------------------------------------
  virtual double now_ms() = 0;  // wall clock, milliseconds since the epoch
  // Runs `fn` once after at least `ms` milliseconds, on the UI thread.
  virtual void set_timeout(int ms, std::function<void()> fn) = 0;

  // --- Opening a URL in the system (mail client, browser). ------------------
  virtual void open_url(const text& url) = 0;

  // --- Lifecycle. -----------------------------------------------------------
  // Handlers for the app becoming active and for its exit; setting one
  // replaces the previous handler, an empty function detaches it.
  virtual void on_activate(std::function<void()> fn) = 0;
  virtual void on_exit(std::function<void()> fn) = 0;
  virtual bool has_activate_handler() const = 0;
  virtual bool has_exit_handler() const = 0;
  // Handler of a change of screen size or orientation.
  virtual void on_resize(std::function<void()> fn) = 0;
  virtual bool has_resize_handler() const = 0;
};

}  // namespace korvane
