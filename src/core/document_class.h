// The calculator: one controller object that owns every piece of state, every
// data table and every screen element. Its data members are declared here
// once, grouped as the state is described; its operations are defined in the
// folder of the subsystem that owns them (eval/, units/, present/, input/,
// screens/, store/), and each group below names the folder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/fraction.h"
#include "core/history.h"
#include "core/history_log.h"
#include "core/key_record.h"
#include "core/layout_row.h"
#include "core/paren_pair.h"
#include "core/term.h"
#include "core/text.h"
#include "core/theme.h"
#include "core/unit_name.h"
#include "platform/toolkit_values.h"

namespace korvane {

class toolkit;  // platform/toolkit.h: the files that reach the screen include it

class document_class {
 public:
  // Creation: fills the tables, reads the device facts from the toolkit,
  // then loads the settings file. The toolkit outlives the calculator.
  explicit document_class(toolkit& platform);
  document_class(const document_class&) = delete;
  document_class& operator=(const document_class&) = delete;
  ~document_class();

  toolkit& platform;

  // ---------------------------------------------------------------------
  // Entry state: the expression being keyed.
  // ---------------------------------------------------------------------
  text mg_text = u"0";  // entry text; after "=" it ends with " = "
  int mg_LastKey = 0;   // what the entry ends in, a code of input/last_key.h
  bool mg_period = false;
  bool mg_slash = false;
  bool mg_underline = false;
  bool mg_division = false;
  bool mg_power = false;
  bool mg_equal = false;  // the entry is an evaluated expression
  int mg_left = 0;        // opened and not yet closed parentheses
  // Copies taken when "=" is pressed; they go into the history record.
  int mg_LastKey0 = 0;
  bool mg_period0 = false;
  bool mg_slash0 = false;
  bool mg_underline0 = false;
  bool mg_division0 = false;
  bool mg_power0 = false;
  bool mg_equal0 = false;
  int mg_left0 = 0;
  bool mg_radians = false;     // angles in radians ("RAD") rather than degrees
  int mg_maxChars = 255;       // keys that add text stop beyond this length
  int m_refused_keys = 0;      // keys refused at that limit so far, for tools to tell
  text mg_equation = u"0";     // the entry kept across a rebuild or the settings scene
  bool mg_isfraction = false;  // the fraction panel was open at that moment
  bool m_isfraction = false;   // the fraction panel is open
  int mg_selected_index1 = 0;
  int mg_selected_index2 = 0;
  std::vector<std::vector<text>> ma_mg_Coefficients;  // panel field texts
  bool mg_is_solved = false;                          // the shown result belongs to the current entry
  history mg_undo;                                    // one-step undo snapshot

  // ---------------------------------------------------------------------
  // Result state.
  // ---------------------------------------------------------------------
  text mg_result;               // HTML of the result page, or an "ERROR" text
  text mg_text2;                // the entry in display form followed by " = "
  text mg_text_webview = u"0";  // HTML of the result shown under the entry
  text m_original_txt;          // heads the result page
  text m_parts;                 // working text of an evaluation
  text mg_value;                // decimal text of the last value made
  // The value of mg_value and its quotient's text before it was cut to 16
  // characters, for rounded_decimal_text, and the quotient that text reads
  // as.
  fraction m_value_of;
  text m_value_unshortened;
  double m_value_quotient = 0;
  int mg_res_format = 0;        // leading form: 0 fraction, 1 decimal
  bool m_show_fraction = true;  // exact fraction forms may be shown
  text m_minus = u"-";
  int mg_result_type = -1;  // unit kind of the result, -1 without unit
  int mg_avg_unit = -1;     // working unit of the expression
  int mg_avg_type = -1;     // its unit kind
  bool mg_is_metric = false;
  bool mg_is_us = false;
  int m_show_sys = -1;  // system a result with units is shown in
  text m_res_fr;
  text m_res_dec;
  text m_res_round_fr;
  text m_res_round_dec;
  // Step-through of composite forms.
  std::vector<int> ma_units_circle;
  bool m_first_click = true;
  int m_max_unit = -1;
  int m_first_unit = 1;
  int mg_decrease = 0;
  bool mg_us_m = false;  // the US/metric and convert-circle keys are offered

  // ---------------------------------------------------------------------
  // Evaluator working state.
  // ---------------------------------------------------------------------
  polynomial ma_data;
  polynomial ma_array0;
  polynomial ma_array1;
  polynomial ma_array2;
  std::vector<paren_pair> ma_parentheses;
  fraction ml_fraction1;
  fraction ml_fraction2;

  // ---------------------------------------------------------------------
  // Settings (stored in the settings file, edited on the settings screen).
  // ---------------------------------------------------------------------
  int mg_language = 1;          // 0..18
  int mg_DP_max = 2;            // decimal places, 0..8
  int mg_RF_max = 0;            // fraction rounding index, 0..9
  int mg_unit_system = 0;       // 0 Auto, 1 US, 2 Metric
  int mg_fraction_decimal = 1;  // 0 Fractions + Decimals, 1 Auto, 2 Decimals, 3 Fractions
  int mg_prime_symbol = 0;      // 0 "′ and ″", 1 "ft and in"
  int mg_current_keyboard = 1;  // 0..2
  int mg_current_type = 0;      // unit kind of that keyboard
  int mg_bgcolor = 3;           // colour theme 0..6
  int mg_textcolor = 3;         // stored beside the theme, no other use

  // ---------------------------------------------------------------------
  // Rounding constants, derived in enter_main_scene.
  // ---------------------------------------------------------------------
  int mg_decimal_max = 7;
  int mg_round = 10000000;
  int mg_DP_round = 100;
  int mg_RF_round = 0;
  double mg_max_round = 1000000000;

  // ---------------------------------------------------------------------
  // History.
  // ---------------------------------------------------------------------
  std::vector<history> ma_mg_history;  // oldest first
  history_log mg_history;              // HTML log, newest first
  int mg_history_max = 25;
  int mg_history_count = 0;
  int mg_h_postion = -1;
  bool mg_ishistory = false;  // the history page is shown
  text mg_delimiter = u"<br>--------------------------";
  // A calculator driven for its result state alone (the batch tool's entry
  // lines read each result's texts and nothing else): an evaluation then
  // neither joins the history nor updates the toolbar.
  bool m_state_only = false;

  // ---------------------------------------------------------------------
  // Constants.
  // ---------------------------------------------------------------------
  // M_PI (3.141592653589793) is the one <cmath> defines.
  const text M_STPI = u"3.14159265358979323846";
  const int mg_combined_types = 2;
  const int mg_language_number = 19;
  const int mg_keyboard_num = 3;
  int mg_resFormat = 0;  // set to 2 at creation

  // ---------------------------------------------------------------------
  // Device and screen.
  // ---------------------------------------------------------------------
  int mg_device = 3;  // 0 iPhone, 1 iPod, 2 iPad, 3 any other
  text mgDevice;
  double mg_number = 0;
  int mg_os_version = 0;
  int mg_orientation = 0;  // 0 portrait, 1 landscape
  int mg_screen_width = 640;
  int mg_screen_height = 410;
  int mg_LEFT = 0;
  int mg_TOP = 0;
  int mg_marginTop = 0;
  int mg_marginBottom = 0;
  bool mg_done = false;
  bool mg_resizing = false;
  std::vector<double> mga_stack;  // layout requests by time stamp
  bool mg_keyboard = true;        // the keypad is shown
  bool mg_settings = true;        // the settings page rather than About
  int mg_btn0_height = 0;
  int m_row = 0;
  int m_col = 0;

  // ---------------------------------------------------------------------
  // Fields of the designed state that nothing reads. They stay so that the
  // state is whole as designed: the layout scales from the design size
  // 640 × 410 as constants, the page margins are always 0, and the counts
  // below are the tables' own sizes.
  // ---------------------------------------------------------------------
  const double mg_num_zero = 0;
  const double mg_num_one = 1;
  const int mg_units_number = 2;
  const int mg_scene_max = 2;
  const int mg_num = 3;
  int mg_initial_width = 640;
  int mg_initial_height = 410;
  int mg_x = 0;  // page margins
  int mg_y = 0;

  // ---------------------------------------------------------------------
  // Data tables, filled once at creation by the subsystem that owns each.
  // ---------------------------------------------------------------------
  void fill_unit_tables();      // units/
  void fill_keyboard_tables();  // input/
  void fill_layout_tables();    // screens/
  void fill_fragment_table();   // present/
  void fill_message_table();    // store/
  void fill_theme_table();      // store/

  // ---------------------------------------------------------------------
  // core/: start-up, lifecycle, fractions, decimals and rounding.
  // ---------------------------------------------------------------------
  // The first-layout step of enter_main_scene: one layout attempt with the
  // given stamp, retried on a 50 ms timer until it lays out the screen.
  void request_first_layout(double stamp);
  // A timer that does nothing once the calculator is gone.
  void after(int ms, std::function<void()> fn);
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  void enter_main_scene();
  void onAppActivate();
  void onAppExit();

  double NOD(double a, double b);
  double NOK(double a, double b);
  fraction& reduce(fraction& f);
  fraction summa(const fraction& a, const fraction& b, bool flag);
  fraction subtraction(const fraction& a, const fraction& b, bool flag);
  fraction multiplication(const fraction& a, const fraction& b, bool flag);
  fraction division(const fraction& a, const fraction& b, bool flag);

  fraction convert_decimal(text_view t);
  text convert_fraction(const fraction& f);
  double ml_round_check(double a, double b);
  double m_round_check(double x);
  double m_DP_round(double x);
  fraction m_RF_round_check(const fraction& f);
  fraction square_root(const fraction& f);

  // ---------------------------------------------------------------------
  // eval/: entry notation, term reduction, functions, the driver.
  // ---------------------------------------------------------------------
  text update_string_format1(const text& t, bool display, bool units);
  text update_string_format(const text& t);
  // The same, each of its steps in turn over the whole text (the
  // definition update_string_format keeps to; the tests compare the two).
  text update_string_format_by_steps(const text& t);
  // Rebuilds ma_parentheses; false (and the error shown) on a mismatch.
  bool update_array(const text& t);

  void calculate();
  // Steps of calculate: a ^ b ^ c grouped as (a ^ b) ^ c in m_parts, and
  // one group (or the whole text) reduced by the passes; each returns ""
  // or the result text, or an error text.
  text group_power_chains();
  text reduce_group(const text& part, bool whole);

  text process(const std::vector<text>& operators, const text& t);
  text fill_array(const text& t, int which);
  text process_operation(const text& op);
  text fill_from_array0();
  text simplify0(const text& t);
  text simplify1(const text& t);
  fraction prepare3(text_view t, bool has_x);
  int max_power(text_view t);
  text display_value3(const fraction& value, int power, bool first);

  text process_functions(const text& t);
  text display_valuef(const fraction& value, int power, bool parentheses);

  // ---------------------------------------------------------------------
  // units/: catalogue, units in expressions, result conversion.
  // ---------------------------------------------------------------------
  // One row of the unit catalogue. `short_` is the unit's key label (the
  // name `short` is taken by the language); `short2` is its symbol, written
  // in unit marks "!" + short2 + "!" and after result values.
  struct unit_record {
    text label;         // English name; nothing reads it
    text short_;        // key label, matched by a unit key tapped on a result
    text short2;        // symbol; the inch and foot follow mg_prime_symbol
    text data;          // row number as text, also the unit's rank in its table
    double coef = 0;    // decimal mantissa of the size
    int power = 0;      // power of ten of the size (metres or square metres)
    double coef2 = 0;   // the size as a real, only for comparing sizes
    int metric = 0;     // -1 US, 1 metric, 0 neither system
    int used = 0;       // 1 for an everyday unit (composite forms, convert cycle)
    int first = 0;      // 1 for the smallest everyday unit of its system and kind
    fraction mantissa;  // coef read exactly from its decimal text, by read_unit_mantissas
  };
  // [kind][row]: 0 the 18 length units, 1 the 18 area units, each table US
  // rows first, then (length) the two nautical rows, then metric, each
  // system in ascending size.
  std::vector<std::vector<unit_record>> mga_units;

  // The exact size of a unit raised to a power: mantissa × 10^exponent.
  struct unit_size {
    fraction mantissa;
    int exponent = 0;
  };
  unit_size exact_unit_size(int kind, int row, int k);
  // The rows' mantissas, read at the first exact size asked for rather
  // than at creation: the start needs none of them. The exactness flag is
  // left as it was.
  void read_unit_mantissas();
  bool m_unit_mantissas_read = false;
  // exact_unit_size worked out once per kind, row and power, with whether
  // working it out found the value inexact (which clears m_show_fraction
  // again on every later use, as working it out would).
  struct unit_size_memo {
    unit_size size;
    bool inexact = false;
    bool known = false;
  };
  std::vector<unit_size_memo> m_unit_sizes;
  // a ÷ b as an exact fraction: mantissas divided, the power of ten last.
  fraction size_ratio(const unit_size& a, const unit_size& b);
  // size_ratio of two units, each of a kind and row raised to a power,
  // worked out once and kept as exact_unit_size keeps the sizes: every
  // conversion asks for the same few ratios again.
  fraction unit_ratio(int kind_a, int row_a, int power_a, int kind_b, int row_b, int power_b);
  // Kept in the order of their keys: a few dozen pairs at most, found by
  // halving, without the hash table's code in the web module.
  struct unit_ratio_memo {
    uint64_t key = 0;
    fraction ratio;
    bool inexact = false;
  };
  std::vector<unit_ratio_memo> m_unit_ratios;

  int get_result_type();
  void update_history_units();

  text update_complex_units(const text& t);
  text update_units(const text& t);

  text recalculate_units(fraction& value, int power, int system, int mode);
  void convert2system(int system);
  void circle_conversion(int system);
  void convert2unit(int row);
  void update_results();
  // The convert cycle starts afresh: on entering the main scene, at the
  // start of an evaluation and on the US/Metric key.
  void reset_convert_cycle();
  // update_results without the offer of the conversion keys: the shown
  // result and the detailed result from the four result texts.
  void update_result_texts();

  // ---------------------------------------------------------------------
  // present/: value texts, entry display and result page, e-mail.
  // ---------------------------------------------------------------------
  // HTML fragments by row, each in three styles (columns); the column in
  // force is mg_resFormat. Filled by fill_fragment_table.
  std::vector<std::vector<text>> ma_mg_resFormat;
  // The fragment of a row in the style in force ("" for a row out of range).
  const text& fragment(int row) const;  // a row of core/fragment_rows.h
  // A stacked fraction's HTML appended to `out`, from the fragment rows.
  void append_stacked_fraction(text& out, text_view numerator, text_view denominator) const;

  text display_variable(const text& symbol, int power, const text& default_text, bool powerOne);
  text display_value1(const fraction& value, int power, const text& symbol, bool showZero,
                      bool zeroAsFraction, bool oneBeforeSymbol, bool powerOne);
  // The decimal text of a value; for a value that is no whole number it
  // also becomes mg_value, which rounded_decimal_text reads.
  text decimal_text(const fraction& value);
  // mg_value rounded to mg_DP_max places; empty when rounding changes
  // nothing or the value is whole or 0.
  text rounded_decimal_text(const fraction& value);
  // The value rounded to the step 1/mg_RF_round, as a fraction text over
  // the step (not reduced, like a ruler: 3/4 is 6/8); empty when fraction
  // rounding is off or changes nothing. The rounded value goes to `rounded`.
  text rounded_fraction_text(const fraction& value, fraction& rounded);
  // The same, given the value's own fraction text (display_value1 of it
  // with no unit, zero shown as a fraction).
  text rounded_fraction_text(const fraction& value, fraction& rounded, const text& exact);

  // The two HTML views, created by the main screen; 0 while none exists,
  // and loading a page then does nothing.
  element_id m_text_webview_view = 0;  // the entry display
  element_id result_webview_view = 0;  // the result page
  // Page texts framing both views, rebuilt whenever the main screen is built.
  text m_header;    // doctype, head and the style sheet
  text m_header0;   // body opening of the entry display, in the theme's colours
  text m_header1;   // body opening of the result page
  text m_footter1;  // closing line breaks and tags
  // The entry display's page around its text, made from the texts above
  // when they are built: the head and body opening with the wrapper
  // aligned right, and the foot, both without line breaks (show_text).
  text m_entry_head;
  text m_entry_foot;

  // The result texts of a plain number (a result without units): the page,
  // the shown result and the decimal value, from the reduction text of the
  // value in ma_array0; the angle line heads the page.
  void write_plain_result(const text& reduction, const text& angle_line);

  void reset_page_frame();  // the HTML head and foot texts become empty
  void update_header_font();
  void show_text();
  void show_results(const text& t, int mode);

  void btn_emailClick();

  // ---------------------------------------------------------------------
  // input/: keyboards, key handling, availability, fraction panel, history.
  // ---------------------------------------------------------------------
  // Keyboards, [keyboard][orientation]: grid sizes and 40 key records per
  // layout; the standard key cell by orientation.
  std::vector<std::vector<keypad_grid>> mga_buttons_number;
  std::vector<key_cell> mg_buttons_standard;
  std::vector<std::vector<std::vector<key_record>>> mg_buttons_data;
  // The record of a cell of the shown keyboard in the current orientation.
  const key_record& shown_key(int cell) const;
  // What the key of a cell shows: its record's label, except the keyboard
  // switch ("7", a keyboard pictogram) and the angle key while radians are on.
  text shown_key_label(int cell) const;

  // The one tap handler of the keypad, toolbar and fraction-panel keys.
  void btn_Click(const tap_event& ev);
  // Runs the tap's two largest functions once with nothing to do: a tap of
  // no key and an entry key of no action, which change nothing. Where code
  // is compiled at its first run (a browser's WebAssembly), the platform
  // calls this while it is idle after the first frame, and the first key
  // tapped is not the one that pays for compiling them.
  void rehearse_key_tap();

  // One refresh per event. Every handler of an event on the main screen (a
  // tap, a typed or pasted key) holds an event_scope; when the outermost
  // one closes, however the handler returned, the screen is refreshed once
  // in the order entry display, toolbar, key availability. Nothing inside
  // an event refreshes by itself.
  class event_scope {
   public:
    explicit event_scope(document_class& d) : d_(d) { ++d_.m_event_depth; }
    ~event_scope() {
      if (--d_.m_event_depth == 0) d_.refresh_main_screen();
    }
    event_scope(const event_scope&) = delete;
    event_scope& operator=(const event_scope&) = delete;

   private:
    document_class& d_;
  };
  int m_event_depth = 0;
  void refresh_main_screen();  // screens/: when the main screen is built and shown

  void read_keypad_grid_size();  // m_row, m_col of the shown keyboard
  void update_keyboardLabels();

  // What a key does: by its cell's record (keypad keys, named by their
  // cell number) or by its name (toolbar and fraction-panel keys).
  key_action action_of(const text& name, int orientation) const;
  void process_button(key_action action, const text& label);
  int update_last_key();
  text update_power_sign(const text& t);
  void change_keyboard();
  // Pieces of process_button: the key's own action while an expression is
  // being keyed, backspace over the noted text, and the entry flags worked
  // out again from the text after a deletion.
  void press_entry_key(key_action action, const text& label, const text& noted);
  void press_backspace(const text& noted);
  void settle_after_deletion(const text& remaining, bool nothing_deleted);
  void derive_entry_flags();
  void hide_conversion_keys();  // the US/Metric and convert-circle keys
  // A key of a physical keyboard taps the matching keypad key, when enabled.
  void press_physical_key(const text& key);
  // Switches, in the keyboard switch's order, to the nearest keyboard that
  // has a key for the label, unless the shown one has it.
  void show_keyboard_with(const text& label);
  // The cell of a keyboard's key that answers to a label, in the current
  // orientation, or -1: its record's label, the angle key as "rad" or
  // "deg", the foot and inch keys also as "ft" and "in" whichever symbol
  // they show, the keyboard switch as "u".
  int keypad_cell_of(const text& label, int keyboard) const;
  // Taps the shown keypad key with that label, as a finger would: only an
  // enabled key acts. False when the key is not shown or not enabled.
  bool tap_keypad_label(const text& label);

  // Key availability: worked out into the keys' records, then shown.
  void update_buttons_view();
  void update_key_availability();  // the records only, for deciding a key
  void disable_units(int kind);

  void show_fraction(bool all_fields);
  void clear_fraction();
  // The fraction panel on screen; 0 while it is closed. Each field is a
  // display-only key ("fraction_0_" + column) over its frame: a border in
  // btnovercolor and, inside it, a fill in btncolor.
  element_id m_fraction_panel = 0;
  element_id m_fr_ce = 0;
  element_id m_fr_c = 0;
  element_id m_fr_backspace = 0;
  element_id m_fr_ok = 0;
  element_id ma_line = 0;                      // the fraction bar
  std::vector<element_id> ma_fraction_shapes;  // the panel and its keys' borders
  std::vector<rect> ma_field_places = std::vector<rect>(3);
  bool m_fraction_whole = true;  // the whole-number field is shown
  std::vector<element_id> ma_fraction_fields = std::vector<element_id>(3);
  std::vector<element_id> ma_Rect = std::vector<element_id>(3);
  std::vector<element_id> ma_Rect_fill = std::vector<element_id>(3);
  void field_select(const tap_event& ev);
  // The panel's keys and the keypad keys that act on it; true when the key
  // was one of them.
  bool press_fraction_panel_key(key_action action, const text& label);
  void press_fraction_key();
  void insert_fraction_value();  // "OK"

  // The entry state as one value (input/entry_state.cpp, its fields listed
  // once in core/entry_state.h): captured as it stands or as "=" kept it,
  // and restored (all but the angle mode, which a caller sets if it wants).
  history capture_entry() const;
  history entry_at_equals() const;
  void keep_entry_at_equals();
  void restore_entry(const history& h);

  // History and undo keys.
  void take_undo_snapshot();
  void press_undo();
  void step_history(int direction);  // -1 back, +1 forward
  void toggle_history_page();
  void clear_history();

  // Keys while a result is shown.
  void clear_result_texts();  // the four result texts, before a conversion
  void convert_result_to_unit(const text& label);
  void start_new_entry();
  void clear_result_entry();
  // Carries the shown result into a new expression; true when the key is
  // done with, false when the operator is still to be appended.
  bool continue_from_result(key_action action, const text& label);
  void backspace_after_result();
  // The evaluated entry returns to its expression (angle key, Settings key).
  void return_to_expression();

  // A successful evaluation joins the history: its record, and its result
  // page at the head of the log; beyond 25 the oldest leaves both.
  void record_calculation();

  // The "=" key while an expression is being keyed: refuses open
  // parentheses, keeps the entry state for the history, drops a trailing
  // operator or point, evaluates, and redraws.
  void press_equals();
  // The entry text as keyed when "=" was pressed, before a trailing
  // operator or point was dropped: the text that the twins mg_LastKey0 …
  // mg_left0 describe, which an undo after "C" brings back.
  text mg_text0;

  // ---------------------------------------------------------------------
  // screens/: metrics and scaling, main screen, settings and About; the
  // only layer that handles screen elements.
  // ---------------------------------------------------------------------
  // Layout tables, [scene][orientation][row]: scene 0 main (10 rows),
  // scene 1 settings (21 rows). The live table holds the current
  // orientation's rows scaled to the screen.
  std::vector<std::vector<std::vector<layout_row>>> mga_scene;
  std::vector<std::vector<std::vector<layout_row>>> mgla_scene;
  // Base font sizes of the show/hide bar and the clear-history key, and
  // their scaled copies.
  const int mg_style0_size = 32;
  const int mg_style1_size = 22;
  const int mg_btns_clear_size = 28;
  int mgl_style0_size = 32;
  int mgl_style1_size = 22;
  int mgl_btns_clear_size = 28;
  int m_scene = 0;         // the scene showing: 0 main, 1 settings
  int m_full_width = 640;  // the whole screen, margins included, as last laid out
  int m_full_height = 410;

  // Main screen elements; 0 while not built.
  std::vector<element_id> ma_btns;  // keypad keys by cell
  std::vector<element_id> ma_backgrounds;
  element_id btn_info = 0;
  element_id btn_back = 0;
  element_id btn_forward = 0;
  element_id btn_undo = 0;
  element_id btn_history = 0;
  element_id m_radian = 0;  // DEG/RAD indicator
  element_id btn_us_m = 0;
  element_id btn_convert_circle = 0;
  element_id btn_email = 0;
  element_id btn_show_hide = 0;
  element_id btn_clearhistory = 0;
  // What the last writes to the bottom bar and to the conversion keys set:
  // an update that would set the same writes nothing. New keys after a
  // rebuild have new ids, so a rebuilt bar is always written.
  struct bottom_bar_state {
    element_id show_hide = 0, email = 0, clear_history = 0;
    bool keyboard = false, history = false;
    rect place;
    bool operator==(const bottom_bar_state& o) const {
      return show_hide == o.show_hide && email == o.email && clear_history == o.clear_history &&
             keyboard == o.keyboard && history == o.history && place.x == o.place.x && place.y == o.place.y &&
             place.width == o.place.width && place.height == o.place.height;
    }
  };
  struct conversion_keys_state {
    element_id us_metric = 0, convert_circle = 0;
    bool us_metric_offered = false, convert_circle_offered = false;
    bool operator==(const conversion_keys_state& o) const {
      return us_metric == o.us_metric && convert_circle == o.convert_circle &&
             us_metric_offered == o.us_metric_offered && convert_circle_offered == o.convert_circle_offered;
    }
  };
  bottom_bar_state m_bottom_bar_written;
  conversion_keys_state m_conversion_keys_written;

  int processResize(double stamp);
  void handleResize();
  void attempt_resize(double stamp);  // one try of a queued request, retried on a timer
  void listen_to_resize();            // attaches handleResize unless it is attached
  bool is_safe_area(int width, int height);
  void resize_elements();
  void resize_elements2();
  int recalculate(int value, int mode, bool portrait);

  void init_app(bool firstBuild);
  void update_screen();
  void update_toolbar();
  void clear_screen(bool detachViews);
  // Every element of either scene and both views, when the calculator goes.
  void remove_screen_elements();
  void show_hide();
  void button_show();
  void button_hide();
  void btn_ClickShowHide();
  void update_show_hide_button();
  // Touch ends: a finger lifting sends no roll-out, so these return the
  // key's face from its pressed look.
  void btn_RollOut(const tap_event& ev);
  void btn_ShowHideRollOut(const tap_event& ev);
  void btn_emailRollOut(const tap_event& ev);
  bool main_screen_built() const;
  // Pieces of a main screen build.
  int m_btn0_width = 0;                     // the standard key cell's width in pixels
  int m_keypad_top = 0;                     // top of the keypad area
  const layout_row& main_row(int k) const;  // live main-scene row, current orientation
  rect entry_viewport() const;
  rect result_viewport() const;
  element_id add_screen_button(const text& name, const text& label, pictogram icon, const rect& place,
                               const text& face, const text_style& style);
  // A key shown and pressable, or hidden and taking no tap.
  void offer_key(element_id id, bool offered);
  void build_main_backgrounds();
  void build_toolbar();
  void build_bottom_bar();
  void create_html_views();
  void build_keypad();
  bool back_available() const;
  // Shows the US/Metric and convert-circle keys exactly while mg_us_m
  // offers them (the convert circle not while m_first_unit is 1).
  void update_conversion_keys();

  // The built keypad keys from the records of the shown keyboard: labels
  // and looks, the angle key's label with the RAD indicator, and which keys
  // can be pressed (each record's `enable`).
  void update_unit_labels();
  void update_btn_labels();
  void update_label();
  void show_key_availability();

  // The fraction panel's elements: drawn whole when it opens, removed whole
  // when it closes; a field's text and the selected field's frame follow
  // each key.
  void draw_fraction_panel();
  void remove_fraction_panel();
  void update_frames();
  void update_field_text(int column);    // the field's label and its font size
  void name_fraction_field(int column);  // its spoken name: role, digits, selected
  int update_field0_font(int length);
  int update_field1_font(int length);

  // A whole page into one of the two HTML views; nothing while it is 0.
  void load_page(element_id view, const text& page);
  // A web or mailto address, opened by the system.
  void open_address(const text& url);

  void btn_infoClick();
  void enter_settings_scene();
  void init_app2();
  void clear_screen2();

  // Settings scene. The items of its six drop-downs, composed in the
  // current language each time the scene is built.
  std::vector<list_item> mg_lang_data;
  std::vector<list_item> mg_dp_data;
  std::vector<list_item> mg_rf_data;
  std::vector<list_item> mg_sys_data;
  std::vector<list_item> mg_fraction_decimal_data;
  std::vector<list_item> mg_symbol_data;
  void fill_settings_options();
  std::vector<element_id> ma_scene2;  // every element of the scene, removed together
  // Language, decimal places, fraction rounding, unit system, result form,
  // symbols: the drop-downs and their indicators, in that order.
  std::vector<element_id> ma_dropdowns;
  std::vector<element_id> ma_closed_indicators;
  std::vector<element_id> ma_indicator_taps;  // a tap on the closed indicator opens the list
  std::vector<element_id> ma_open_indicators;
  std::vector<element_id> ma_btn_colors;  // the colour swatches
  element_id m_caption = 0;               // Appearance
  element_id btn_ok = 0;
  const layout_row& settings_row(int k) const;  // live settings-scene row, current orientation
  element_id keep_in_scene2(element_id id);
  element_id add_framed_button(const text& name, const text& label, const rect& place, int font);
  void build_settings_page();
  void build_about_page();
  void build_ok_button();
  void dropdown_opened(int which);
  void dropdown_closed(int which);
  void apply_dropdown(int which);  // the selection goes into its field
  void apply_all_dropdowns();
  void show_settings_choices(bool shown);  // caption, swatches and OK
  void btn_aboutClick();
  void btn_settingsClick();
  void btn_okClick();
  void btn_termsClick();
  void m_HelpBtnClick();
  void m_OtherBtnClick();
  void mb_app_versionClick();
  void btn_colorClick(const tap_event& ev);

  // ---------------------------------------------------------------------
  // Speech, focus and the clipboard: present/ puts pages into words,
  // screens/ says them and moves the focus, input/ types pasted text.
  // ---------------------------------------------------------------------
  // The words of a page or display form, unit symbols named from mga_units.
  text words_of(const text& html);
  // Every unit symbol with its name, built at the first words and again
  // when the foot and inch symbols change (update_keyboardLabels empties it).
  std::vector<unit_name> ma_unit_names;
  text m_spoken_result;  // the result last announced; empty while none is shown
  // A markup's words kept with it: a redraw of the same markup (any tap
  // while a result is shown) takes the same words. Emptied when the unit
  // names' table is built anew, as the words may then differ.
  struct kept_words {
    text markup, words;
  };
  kept_words m_display_words;  // the entry display's body
  kept_words m_result_words;   // the result shown in it
  // While set, the entry display is drawn without its words, which wait for
  // describe_display: where code is compiled at its first run (a browser's
  // WebAssembly), the platform sets it for the start, so that the first
  // frame does not wait for the words nor for compiling what makes them.
  bool m_display_words_wait = false;
  // Gives the entry display its words, and lets every later draw give them.
  void describe_display();
  // The words of `markup`, worked out only when `kept` holds another.
  const text& words_kept(kept_words& kept, const text& markup);
  // A view's name and its page in words, for screen readers.
  void describe_page(element_id view, const text& name, const text& words, bool focus_stop);
  void announce(const text& words);
  // The spoken name of a keypad key where its label does not say it well
  // ("Clear", "Minus", "Furlong"); empty where the label is its name.
  text key_accessible_name(int cell) const;
  // Ctrl/⌘+C: the shown result (or the entry) as the e-mail's plain text.
  text copied_text();
  // Ctrl/⌘+V: the text typed key by key, as far as the keypad takes it.
  void paste_text(const text& t);
  // The settings as the scene found them, for leaving it with Escape.
  struct settings_choice {
    int language, decimal_places, fraction_rounding, unit_system, fraction_decimal, prime_symbol, theme;
  };
  settings_choice m_settings_on_entry{};
  void leave_settings_unchanged();
  void settings_key(const text& key);
  // The element of the settings scene to take the focus when it is built
  // next: a tab or swatch by name, the scene's first control when empty.
  text m_focus_after_build;
  bool m_focus_opener = false;  // the main scene gives the focus back to the Settings key

  // ---------------------------------------------------------------------
  // store/: settings file, messages, themes.
  // ---------------------------------------------------------------------
  std::vector<std::vector<text>> ma_mg_message;  // [language][row], 19 × 24
  // The catalogue text of a row in the current language (English when the
  // language index is out of range).
  const text& message(int row) const;
  // The language tag of the current language ("cs", "nb", "zh-Hans").
  text language_tag() const;

  void save_dat();
  void load_dat();
  // Another copy of the app (a second tab) wrote the file: its history
  // becomes this one's, with this copy's calculations not yet saved added
  // as the newest, within the bound of 25.
  void take_stored_history();
  int m_unsaved_calculations = 0;  // recorded since the file was last read or written
  // A write the storage refused is told once per visit, on the result page,
  // as soon as the main screen shows; every later save point tries again.
  bool m_unsaved_told = false;
  bool m_unsaved_notice_due = false;
  void tell_unsaved_history();
  void process_color(const text& name, const text& label);

  std::vector<color_theme> mga_color;             // the seven themes, index 0..6
  const text mg_bg_color = u"0x000000";           // black layer of the main scene
  const text mg_disabledtextcolor = u"0xa6a6a6";  // disabled keys, echoed expression lines
  // The theme of mg_bgcolor; an index outside the table gives the start-up
  // theme, so a damaged settings file cannot paint with missing colours.
  const color_theme& current_theme() const;
};

}  // namespace korvane
