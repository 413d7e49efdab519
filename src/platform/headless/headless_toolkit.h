// In-memory toolkit for tests, benchmarks and tools. Storage is a real file
// in a directory chosen at creation; the clock is the wall clock plus an
// offset that tests move with advance(), which also fires due timers.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace korvane {

// Everything the headless toolkit remembers of one element.
struct headless_element {
  enum class kind { button, field, dropdown, rectangle, line, triangle, html_view };
  kind what = kind::button;
  element_id id = 0;
  text name;
  text label;  // a field's value
  text accessible_name;
  pictogram icon = pictogram::none;
  rect place;
  text face_color;
  text_style style;
  bool turned = false;
  bool enabled = true;
  int enabled_sets = 0;  // set_enabled calls, changed or not: how often it was refreshed
  bool visible = true;
  bool pressed = false;                // a touch began on it and it was not released since
  bool rich = false;                   // a field whose value is markup
  int points[6] = {0, 0, 0, 0, 0, 0};  // line and triangle corners
  int thickness = 0;
  element_id labelled_by = 0;  // drop-downs: the field that names them
  // HTML views.
  text page;         // the last page it was given
  text spoken_name;  // what a screen reader calls it, and reads for it
  text spoken_words;
  bool focus_stop = false;  // reached by Tab
  bool attached = false;
  int loads = 0;
  // Drop-down lists.
  std::vector<list_item> items;
  int selected = -1;
  int visible_rows = 0;
  text border_color;  // drop-downs and framed buttons
  int border = 0;
  text pressed_border_color;
  int pressed_border = 0;
  bool open = false;
  tap_handler list_open;
  tap_handler list_close;
  tap_handler list_change;
  tap_handler tap;
  tap_handler touch_end;
  tap_handler touch_begin;
};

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
  void on_file_changed(std::function<void()> fn) override { file_changed_ = std::move(fn); }
  bool has_file_changed_handler() const { return static_cast<bool>(file_changed_); }
  // Another copy of the app wrote the file: tells the handler.
  void file_changed_elsewhere() {
    if (file_changed_) file_changed_();
  }
  void on_resize(std::function<void()> fn) override { resize_ = std::move(fn); }
  bool has_resize_handler() const override { return static_cast<bool>(resize_); }

  element_id add_button(const button_spec& spec) override;
  element_id add_field(const field_spec& spec) override;
  element_id add_dropdown(const dropdown_spec& spec) override;
  element_id add_rectangle(const rect& place, const text& color) override;
  element_id add_line(int x1, int y1, int x2, int y2, int thickness, const text& color) override;
  element_id add_triangle(int x1, int y1, int x2, int y2, int x3, int y3, const text& color) override;
  void remove(element_id id) override;
  void set_label(element_id id, const text& label) override;
  void set_enabled(element_id id, bool enabled) override;
  void set_visible(element_id id, bool visible) override;
  void set_place(element_id id, const rect& place) override;
  void set_style(element_id id, const text_style& style) override;
  void set_face(element_id id, const text& face_color) override;
  void set_icon(element_id id, pictogram icon) override;
  void set_accessible_name(element_id id, const text& name) override;
  void release(element_id id) override;
  void on_tap(element_id id, tap_handler fn) override;
  void on_touch_end(element_id id, tap_handler fn) override;
  void on_touch_begin(element_id id, tap_handler fn) override;
  void open_list(element_id dropdown) override;
  void close_list(element_id dropdown) override;
  bool list_open(element_id dropdown) const override;
  int selected_index(element_id dropdown) const override;
  void set_selected_index(element_id dropdown, int index) override;
  void on_list_open(element_id dropdown, tap_handler fn) override;
  void on_list_close(element_id dropdown, tap_handler fn) override;
  void on_list_change(element_id dropdown, tap_handler fn) override;
  element_id add_html_view(const text& name) override;
  void load_html(element_id view, const text& page) override;
  void attach_view(element_id view, const rect& viewport) override;
  void detach_view(element_id view) override;
  bool view_attached(element_id view) const override;
  void on_key(std::function<void(const text& key)> fn) override { key_ = std::move(fn); }
  void announce(const text& words) override { announcements.push_back(words); }
  void set_language(const text& tag) override { language = tag; }
  void describe_view(element_id view, const text& name, const text& words, bool focus_stop) override;
  void focus(element_id id) override;
  void on_clipboard(std::function<text()> copy, std::function<void(const text&)> paste) override {
    copy_ = std::move(copy);
    paste_ = std::move(paste);
  }

  // --- Test controls. -------------------------------------------------------
  // Live elements in stacking order (oldest first).
  std::vector<const headless_element*> elements() const;
  const headless_element* element(element_id id) const;
  // The newest live element with that name, or null.
  const headless_element* find_by_name(const text& name) const;
  // The newest visible button showing that label, or null.
  const headless_element* find_by_label(const text& label) const;
  // Taps an element as a person would: only a visible, enabled button or
  // drop-down, a visible field with a tap handler or an attached view reacts;
  // an open list closes first unless the tap is on its own drop-down. Returns
  // whether a handler ran (for a drop-down: whether its list opened or closed).
  bool tap(element_id id);
  // Taps item `index` of the open list of a drop-down: it is selected (with
  // a change notification when it differs) and the list closes. Returns false
  // when the list is not open or there is no such item.
  bool choose(element_id dropdown, int index);
  // Presses a key of a physical keyboard.
  void press_key(const text& key) {
    if (key_) key_(key);
  }
  // Ctrl+C: the text the app puts on the clipboard (empty for none).
  text copy() { return copy_ ? copy_() : text(); }
  // Ctrl+V with `clipboard` on the clipboard.
  void paste(const text& clipboard) {
    if (paste_) paste_(clipboard);
  }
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
  std::vector<text> announcements;  // what the live region said, oldest first
  text language;                    // the language tag last set
  element_id focused = 0;           // the element focus() moved to last

 private:
  struct timer {
    double due;
    long order;
    std::function<void()> fn;
  };

  std::vector<timer>::iterator next_due();
  headless_element* live(element_id id);
  headless_element* live_dropdown(element_id id);
  void notify(element_id id, tap_handler headless_element::*which);
  void close_open_lists(element_id except);
  bool tap_dropdown(element_id id);
  element_id add(headless_element e);

  std::filesystem::path dir_;
  headless_device device_;
  bool refuse_writes_ = false;
  double offset_ms_ = 0;
  long timer_order_ = 0;
  std::vector<timer> timers_;
  std::function<void()> activate_;
  std::function<void()> exit_;
  std::function<void()> resize_;
  std::function<void()> file_changed_;
  std::function<void(const text&)> key_;
  std::function<text()> copy_;
  std::function<void(const text&)> paste_;
  element_id next_id_ = 1;
  std::map<element_id, headless_element> elements_;  // ids grow, so map order is stacking order
};

}  // namespace korvane
