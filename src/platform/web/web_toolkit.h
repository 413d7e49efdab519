// The toolkit on the browser's DOM. Every screen element is an absolutely
// placed node inside one screen element of the page; HTML views are
// sandboxed iframes whose document is rewritten whole; storage is one
// localStorage item. Browser events reach the toolkit through the listeners
// that the constructor attaches (see web_events.cpp).
#pragma once

#include <emscripten/val.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/toolkit.h"
#include "platform/web/view_patch.h"

namespace korvane {

class web_toolkit : public toolkit {
 public:
  // `screen` is the page element that holds every screen element; the
  // toolkit takes over its content. There is one toolkit per page.
  explicit web_toolkit(emscripten::val screen);
  ~web_toolkit() override;
  web_toolkit(const web_toolkit&) = delete;
  web_toolkit& operator=(const web_toolkit&) = delete;

  // The toolkit of this page, for the event listeners; null before creation.
  static web_toolkit* current();

  std::optional<std::string> read_file() override;
  bool write_file(std::string_view bytes) override;

  text os_description() override;
  text language_code() override;
  int screen_width() override;
  int screen_height() override;
  bool surface_attached() override;

  double now_ms() override;
  void set_timeout(int ms, std::function<void()> fn) override;

  void open_url(const text& url) override;

  void on_activate(std::function<void()> fn) override { activate_ = std::move(fn); }
  void on_exit(std::function<void()> fn) override { exit_ = std::move(fn); }
  bool has_activate_handler() const override { return static_cast<bool>(activate_); }
  bool has_exit_handler() const override { return static_cast<bool>(exit_); }
  void on_file_changed(std::function<void()> fn) override { file_changed_ = std::move(fn); }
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

  void announce(const text& words) override;
  void set_language(const text& tag) override;
  void describe_view(element_id view, const text& name, const text& words, bool focus_stop) override;
  void focus(element_id id) override;
  void on_clipboard(std::function<text()> copy, std::function<void(const text&)> paste) override {
    copy_ = std::move(copy);
    paste_ = std::move(paste);
  }

  // The body content last written into the HTML view named `name` (empty
  // for none), for the browser tests' check that the view shows just that.
  std::string view_body(const text& name) const;

  // --- Browser events (web_events.cpp). ---------------------------------------
  // A pointer went down on the element `id` (0: on none): whether the
  // toolkit follows it as a touch of that element.
  bool pointer_down(element_id id, double pointer, bool primary, int mouse_button);
  // The first frame after a pointer went down on `id`: whether the element
  // is still pressed, and so now shows its pressed look.
  bool show_pressed(element_id id);
  void pointer_up(double pointer, double x, double y);
  void pointer_cancel(double pointer);
  // Enter or Space on a focused element, or a click by assistive technology.
  void keyboard_click(element_id id);
  void view_click(emscripten::val event);
  void list_click(emscripten::val event);
  void key_down(emscripten::val event);
  void copy_event(emscripten::val event);
  void paste_event(emscripten::val event);
  void page_shown();
  void page_hidden();
  void visibility_changed();
  void size_changed();
  void storage_changed(emscripten::val event);
  void frame_for_resize();
  // The page was already showing when the app began to listen: deliver the
  // activation that the page's own pageshow event could not.
  void announce_activation();
  // The polite live region that speaks results; the page's start adds it
  // when the page is first idle (and announce, should it come first).
  void add_live_region();
  // Puts the waiting elements into the page and finds their nodes (see
  // add_waiting); it runs at the end of a script that added elements.
  void show_waiting();
  // Writes the keys' enabled states that wait (web_pending_states.cpp).
  void flush_states();
  // While one lives, the enabled states wait for its end, where they are
  // written with no microtask and no second call into the module: the
  // handling of a pointer's event.
  class handling_scope {
   public:
    explicit handling_scope(web_toolkit& tk);
    ~handling_scope();
    handling_scope(const handling_scope&) = delete;
    handling_scope& operator=(const handling_scope&) = delete;

   private:
    web_toolkit& tk_;
  };

 private:
  struct element {
    enum class kind { button, field, dropdown, shape, drawing, html_view };  // shape: a rectangle
    kind what = kind::button;
    emscripten::val node = emscripten::val::undefined();
    emscripten::val label_node = emscripten::val::undefined();  // a button's label span
    text name;
    text label;
    text accessible_name;
    pictogram icon = pictogram::none;
    text face_color;
    text_style style;
    bool enabled = true;
    bool visible = true;
    bool attached = false;  // HTML views
    bool framed = false;    // an HTML view's iframe is in the page
    bool waiting = false;   // its node has not entered the page yet (add_waiting)
    // What a waiting element's markup is made of besides the fields above.
    rect place;
    bool turned = false;        // buttons: the label turned by 90°
    std::string frame_css;      // buttons: css_frame
    std::string drawing;        // drawings: the SVG markup
    bool rich = false;          // fields
    bool spoken = false;        // a button with an aria-label
    bool pressed_look = false;  // buttons and drop-downs: the "down" class is on
    text view_words;            // HTML views: what a screen reader reads for the page
    // HTML views: the written page's head and body opening tag, which a
    // next page with the same head keeps (see load_html).
    text page_head;
    std::string page_body;  // the body content last written, page words aside
    // HTML views: what the view's document was last given, so that a tap
    // that changes none of it writes nothing (see speak_view).
    std::string spoken_language;
    std::string spoken_title;
    bool words_made = false;  // the document's words node, made once per document
    bool words_in_body = false;
    std::string words_heading;  // the words node's texts as last written
    std::string words_text;
    // Drop-down lists: the items, the state of the list and its list box.
    std::vector<list_item> items;
    int selected = -1;
    bool open = false;
    int highlighted = -1;  // the row the keyboard is on in the open list
    int visible_rows = 0;
    emscripten::val list_node = emscripten::val::undefined();
    tap_handler list_open;
    tap_handler list_close;
    tap_handler list_change;
    tap_handler tap;
    tap_handler touch_end;
    tap_handler touch_begin;
  };

  element* live(element_id id);
  const element* live(element_id id) const;
  element_id add(element e);
  // A new button, field or shape waits, its changes kept in its record
  // only, and enters the page as markup with every other waiting one in one
  // call: at the end of the running script, or when one of their nodes is
  // first needed (dom). Building and labelling a screen so costs one call
  // instead of a dozen for each element. The record is made in its place in
  // the table (its id is the last of waiting_): a record moved there would
  // cost each of its node handles a call into the page when the moved-from
  // copy ended.
  element& add_waiting(element::kind what);
  // Appends the markup of a waiting element to `out`.
  void append_markup(element_id id, const element& e, std::string& out);
  // The declarations of a button's or a field's look (its text style, and a
  // button's face; see initial_css) escaped for a style attribute. A
  // screen's keys share a few looks, so each is worked out once.
  const std::string& look_markup(const element& e);
  emscripten::val& dom(element& e);
  // The text a button is spoken by, when it is not its label; empty else.
  static text spoken_name(const element& e);
  emscripten::val make_node(const char* tag, const char* css_class);
  // A line or triangle: `shape` is SVG markup placed over `box`.
  element_id add_drawing(const rect& box, const std::string& shape, const text& color);
  void show_label(element& e);
  void show_style(element& e);
  void show_face(element& e);
  // The whole inline style of a new element: its place, its look and
  // whether it shows.
  static std::string initial_css(const element& e, const rect& place);
  static std::string look_css(const element& e);
  // The element's enabled state goes to the page with the others of the
  // running script (web_pending_states.cpp).
  void write_state_later(element_id id);
  // The listeners of taps on the elements (web_events.cpp).
  void listen_to_taps();
  // The module's object's listeners of the page's other events, which the
  // toolkit attaches by their names (web_events.cpp).
  static void make_doors();
  // Takes the pressed look off, if the element shows it.
  void release_look(element& e);
  // Runs the handlers of a finished tap: the tap itself when `over`, then
  // the touch end. Handlers may remove the element, so they are copied.
  void finish_touch(element_id id, bool over);
  // Writes a change of a view's body (see view_patch.h) into the view's
  // document; false when it could not, and nothing was written.
  static bool write_view(const emscripten::val& frame, const view_patch& patch);
  // Puts a view's iframe into the page, the first time it is needed.
  void place_frame(element& e);
  // Whether a touch on the element is a tap of it.
  static bool takes_taps(const element& e);
  element* live_dropdown(element_id id);
  void notify(element_id id, tap_handler element::*which);
  void show_field_text(element& e);
  // Closes every open list but that of `except`, as a touch elsewhere does.
  void close_lists_except(element_id except);
  // Chooses row `index` of an open list: selects it (notifying a change) and
  // closes the list.
  void choose(element_id dropdown, int index);
  // The keys of an open list: arrows move the highlight, Enter or Space
  // chooses, Escape or Tab closes. Returns whether the key was the list's.
  bool list_key(const std::string& key);
  // Tab and Shift+Tab, in reading order (web_tab_order.cpp). Returns whether
  // the key was Tab.
  bool tab_key(emscripten::val event);
  void highlight(element& e, int index);
  // A view's document after a load: its language, its title and, in place
  // of the page's markup, its words for a screen reader (web_access.cpp).
  void speak_view(element& e);
  // The node of an element, given an id that aria attributes can name.
  std::string node_id_of(element_id id);

  emscripten::val document_;
  emscripten::val screen_;
  emscripten::val layer_;  // every element but the HTML views, in creation order
  emscripten::val views_;  // the layer of HTML views, above every other element
  emscripten::val lists_;  // open drop-down lists, above everything
  element_id next_id_ = 1;
  std::vector<element_id> waiting_;  // the waiting elements, in creation order
  // look_markup's, during one show_waiting: each look by an element of the
  // screen that has it.
  struct look {
    const element* sample;
    std::string markup;
  };
  std::vector<look> looks_;
  // The elements whose enabled state changed and is not yet written.
  std::vector<element_id> pending_states_;
  int handling_ = 0;  // handling_scope's that live

  std::map<element_id, element> elements_;
  // The drop-downs whose lists are open, in the order they opened.
  std::vector<element_id> open_lists_;
  element_id pressed_ = 0;  // the button a pointer went down on
  double pressed_pointer_ = -1;
  // Where the pressed button was on the page when the pointer went down
  // (left, top, right, bottom): the pointer lifting inside it is a tap.
  double pressed_box_[4] = {0, 0, 0, 0};
  bool resize_frame_pending_ = false;
  // The size the resize handler last saw (or the page had at creation).
  int laid_out_width_ = 0;
  int laid_out_height_ = 0;
  std::function<void()> activate_;
  std::function<void()> exit_;
  std::function<void()> resize_;
  std::function<void()> file_changed_;
  std::function<void(const text&)> key_;
  std::function<text()> copy_;
  std::function<void(const text&)> paste_;
  emscripten::val live_region_ = emscripten::val::undefined();
  text language_ = u"en";
  bool announce_toggle_ = false;  // the same words again must still change the region
};

}  // namespace korvane
