// The only door to the outside world. The calculator talks to the platform
// through this interface alone; platform/headless keeps everything in memory
// (and a real file) for tests and tools, platform/web maps it onto the DOM.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "platform/toolkit_values.h"

namespace korvane {

struct button_spec {
  text name;             // what the tap handler reads to know the key
  text label;            // what the key shows and hands to the handler
  text accessible_name;  // spoken name of a pictogram key ("Backspace")
  pictogram icon = pictogram::none;
  rect place;
  text face_color = u"0xE9E9E9";  // up and disabled; 95 % opacity when pressed
  text_style style;
  bool turned = false;  // label turned by 90 degrees
  bool enabled = true;
  bool visible = true;
  // A frame drawn inside the box; none when `border` is 0. While pressed the
  // frame takes the pressed colour and width (when given).
  text border_color;
  int border = 0;
  text pressed_border_color;
  int pressed_border = 0;
};

struct field_spec {
  text name;
  rect place;
  text value;
  text_style style;
  // The value is markup ("<br>", "<b>"), drawn as rich text. Only the app's
  // own constant texts may be given so; anything else is shown as it stands.
  bool rich = false;
  bool visible = true;
};

// A drop-down list: a closed box showing the selected item, whose list opens
// below it, as wide as the box, with rows as high as the box.
struct dropdown_spec {
  text name;
  rect place;
  std::vector<list_item> items;
  int selected = 0;  // -1 for none
  int visible_rows = 5;
  text face_color = u"0xFFFFFF";
  text border_color = u"0x000000";
  int border = 2;
  text_style style;
  bool enabled = true;
  bool visible = true;
  element_id labelled_by = 0;  // the field whose text names the list (its caption)
};

class toolkit {
 public:
  virtual ~toolkit() = default;

  // --- Storage: one private text file, read whole and written whole. ------
  // The stored bytes, or nothing when there is no file.
  virtual std::optional<std::string> read_file() = 0;
  // Replaces the file. Returns false when the storage refused the write; the
  // previous content is then still there.
  virtual bool write_file(std::string_view bytes) = 0;
  // Handler of a change of the file by someone else (the app open in
  // another tab); an empty function detaches it.
  virtual void on_file_changed(std::function<void()> fn) = 0;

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

  // --- Screen elements. -------------------------------------------------------
  // Elements stack in creation order, the newest on top. A removed element
  // loses its handlers; removing an unknown or removed handle does nothing.
  virtual element_id add_button(const button_spec& spec) = 0;
  virtual element_id add_field(const field_spec& spec) = 0;  // display-only text
  virtual element_id add_dropdown(const dropdown_spec& spec) = 0;
  virtual element_id add_rectangle(const rect& place, const text& color) = 0;
  virtual element_id add_line(int x1, int y1, int x2, int y2, int thickness, const text& color) = 0;
  virtual element_id add_triangle(int x1, int y1, int x2, int y2, int x3, int y3, const text& color) = 0;
  virtual void remove(element_id id) = 0;

  virtual void set_label(element_id id, const text& label) = 0;  // a field's value too
  virtual void set_enabled(element_id id, bool enabled) = 0;
  virtual void set_visible(element_id id, bool visible) = 0;
  virtual void set_place(element_id id, const rect& place) = 0;
  virtual void set_style(element_id id, const text_style& style) = 0;
  virtual void set_face(element_id id, const text& face_color) = 0;
  virtual void set_icon(element_id id, pictogram icon) = 0;
  virtual void set_accessible_name(element_id id, const text& name) = 0;
  // Returns a button to its resting look. A finger lifting off a touch
  // screen leaves the pressed (or hovered) look behind; the app calls this
  // when a touch ends and before it handles a tap.
  virtual void release(element_id id) = 0;

  // A tap (touch, pen or mouse, ended over the element) and the end of any
  // touch that began on it. Visible enabled buttons, visible fields and
  // attached views take taps; a field without a tap handler lets a tap pass
  // to what lies beneath it.
  virtual void on_tap(element_id id, tap_handler fn) = 0;
  virtual void on_touch_end(element_id id, tap_handler fn) = 0;
  // A touch that begins on the element (colour swatches act on it).
  virtual void on_touch_begin(element_id id, tap_handler fn) = 0;

  // --- Drop-down lists. -----------------------------------------------------------
  // A tap on an enabled drop-down opens its list, or closes it when it is open;
  // a tap on an item of the open list selects it and closes the list, and so
  // does a tap anywhere else (which selects nothing). Opening and closing from
  // code notify as the user's doing does; setting the selection from code
  // does not notify. The events carry the selected item's label.
  virtual void open_list(element_id dropdown) = 0;
  virtual void close_list(element_id dropdown) = 0;
  virtual bool list_open(element_id dropdown) const = 0;
  virtual int selected_index(element_id dropdown) const = 0;  // -1 for none
  virtual void set_selected_index(element_id dropdown, int index) = 0;
  virtual void on_list_open(element_id dropdown, tap_handler fn) = 0;
  virtual void on_list_close(element_id dropdown, tap_handler fn) = 0;
  virtual void on_list_change(element_id dropdown, tap_handler fn) = 0;

  // --- Embedded HTML views. -----------------------------------------------------
  // A view renders a whole page that the app gives it; no script in it runs.
  // Taps on an attached view reach its on_tap handler. An attached view lies
  // above every other element, whenever either was created, as embedded web
  // views do: a rebuilt screen's backgrounds never cover it.
  virtual element_id add_html_view(const text& name) = 0;
  virtual void load_html(element_id view, const text& page) = 0;
  virtual void attach_view(element_id view, const rect& viewport) = 0;  // also moves it
  virtual void detach_view(element_id view) = 0;
  virtual bool view_attached(element_id view) const = 0;

  // --- Assistive technology. --------------------------------------------------------
  // Says `words` through a polite live region: after what is being spoken,
  // without moving the focus. The words are English.
  virtual void announce(const text& words) = 0;
  // The language of the app's own texts as a language tag ("en", "cs",
  // "zh-Hans"): the page and every view take it.
  virtual void set_language(const text& tag) = 0;
  // What a screen reader reads for an HTML view: its name ("Entry") and, in
  // place of its page's markup, the page in words. A view is a stop of the
  // keyboard's Tab only when `focus_stop` (a page one scrolls through).
  virtual void describe_view(element_id view, const text& name, const text& words, bool focus_stop) = 0;
  // Moves the keyboard focus to a button or a drop-down.
  virtual void focus(element_id id) = 0;
  // Copy and paste from the keyboard (Ctrl or ⌘ with C or V). `copy` gives
  // the plain text for the clipboard (empty: nothing of the app's is
  // copied); `paste` receives the clipboard's plain text.
  virtual void on_clipboard(std::function<text()> copy, std::function<void(const text&)> paste) = 0;

  // --- A physical keyboard, where the device has one. -----------------------------
  // Called with the key's value as the browser names it ("5", "+", "Enter",
  // "Backspace", "Escape", ...).
  virtual void on_key(std::function<void(const text& key)> fn) = 0;
};

}  // namespace korvane
