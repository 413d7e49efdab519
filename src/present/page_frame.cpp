// The frame of both HTML views: the head with its style sheet, the body
// openings of the entry display and of the result page, and the closing part.
#include "core/document_class.h"
#include "core/text_scan.h"

namespace korvane {

namespace {

// The frame is constant text with slots, each a "$" and a letter, filled
// in one pass (with_slots). Written as string concatenations it compiled to
// some kilobytes of string code, which the browser compiles anew at every
// start, as the first screen is built. The slots:
//   $T the theme's text colour    $S its screen colour   $U its unit colour
//   $G the grey of disabled text  $O the original entry's font size
//   $R the result's font size     $W the result wrapper's width
//   $f the app's font at 1.0em    $F at 1.5em (kPlainFont, its size in $Z)

// Declarations of a text block in the app's font, upright and undecorated.
// The page's own font answers to Helvetica and, for its Greek and Cyrillic
// letters, to the name after it (see the page's fonts). Unquoted: the list
// goes into style attributes too.
constexpr char16_t kPlainFont[] =
    u"font-family:Helvetica,Korvane Greek Cyrillic,Verdana,Sans-serif,Geneva,Futura,Arial;font-weight:normal;"
    u"font-size:$Z;font-style:normal;font-variant:normal;text-decoration:none;";

// The sheet writes "text-align:" without a blank: the one "text-align: left"
// of the page is the entry wrapper's, which show_text turns to the right.
// Both views load nothing from outside, whatever a page holds: only the
// page's own style sheet, style attributes and the app's own font apply.
// The fraction bar is the denominator's top border, drawn in the colour of
// the text around it (the theme's on the entry display, dark on the result
// page).
constexpr char16_t kHead[] =
    u"<!DOCTYPE HTML><head><meta http-equiv=\"Content-Security-Policy\" "
    u"content=\"default-src 'none'; style-src 'unsafe-inline'; font-src 'self'\"><style type=\"text/css\">"
    u"div.wholenumber{display:inline-block;position:relative;vertical-align:middle;top:-4px;$f}"
    u"div.fraction{display:inline-block;position:relative;vertical-align:middle;}"
    u"div.numerator{padding:0px 5px 0px 5px;text-align:center;$f}"
    u"div.divider{position:absolute;top:0px;display:none;}"
    u"div.denominator{margin-left:2px;margin-right:2px;border-top:2px solid currentColor;"
    u"padding:0px 3px 0px 3px;text-align:center;position:relative;top:-2px;$f}"
    u"div.unit{display:inline-block;position:relative;color:$U;font-size:0.8em;}"
    u"div.result2{display:inline-block;color:#cccccc;}"
    u"div.raddeg{display:inline-block;color:#aaaaaa;font-size:0.5em;}"
    u"div.original{width:100%;display:inline-block;position:relative;white-space:nowrap;top:0px;left:0px;"
    u"color:$G;font-weight:normal;font-size:$O;text-align:left;}"
    u"div.result{width:100%;display:block;position:relative;float:right;color:$T;"
    u"font-weight:normal;font-size:$R;text-align:right;}"
    u"sup{display:inline-block;position:relative;font-weight:normal;font-size:0.8em;text-align:left;}"
    u"</style></head>";

// The entry display's body opening, in the theme's colours.
constexpr char16_t kEntryBody[] =
    u"<body style=\"color:$T;background-color:$S;margin:10px;white-space:nowrap;\">"
    u"<div style=\"width:100%;position:relative;display:block;margin:0px;border:0px;padding:0px;"
    u"color:$T;background-color:$S;$Ftext-align: left;vertical-align:baseline;top:0px;left:0px;"
    u"white-space:nowrap;\">";

// The result page is dark on white in every theme; in landscape its
// wrapper is wider than the view, so long lines scroll sideways.
constexpr char16_t kResultBody[] =
    u"<body style=\"color:#111111;background-color:#ffffff;margin:10px;white-space:nowrap;\">"
    u"<div style=\"width:$W;position:relative;display:block;margin:0px;border:0px;padding:0px;color:#434343;"
    u"background-color:#ffffff;$Ftext-align:left;vertical-align:baseline;top:0px;left:0px;white-space:nowrap;"
    u"line-height:1.3;\">";

struct slot {
  char16_t name;
  std::u16string_view value;
};

// `pattern` with each slot ("$" and its letter) replaced by its value.
text with_slots(std::u16string_view pattern, std::initializer_list<slot> slots) {
  text out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'$' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    ++i;
    for (const slot& s : slots) {
      if (s.name == pattern[i]) out += s.value;
    }
  }
  return out;
}

// A theme colour ("0x" + six digits) as CSS writes it ("#" + six digits).
text css_color(const text& color) {
  text out;
  for (size_t i = 0; i < color.size(); ++i) {
    if (color[i] == u'0' && i + 1 < color.size() && color[i + 1] == u'x') {
      out += u'#';
      ++i;
    } else {
      out += color[i];
    }
  }
  return out;
}

}  // namespace

void document_class::reset_page_frame() {
  m_header.clear();
  m_header0.clear();
  m_header1.clear();
  m_footter1.clear();
  m_entry_head.clear();
  m_entry_foot.clear();
}

void document_class::update_header_font() {
  const color_theme& theme = current_theme();
  const text T = css_color(theme.textcolor);
  const text S = css_color(theme.screencolor);
  const bool portrait = mg_orientation == 0;
  const text small_font = with_slots(kPlainFont, {{u'Z', u"1.0em"}});
  const text large_font = with_slots(kPlainFont, {{u'Z', u"1.5em"}});

  m_header = with_slots(kHead, {{u'f', small_font},
                                {u'U', css_color(theme.textcolor1)},
                                {u'G', css_color(mg_disabledtextcolor)},
                                {u'O', portrait ? u"0.7em" : (mg_device == 2 ? u"0.6em" : u"0.5em")},
                                {u'T', T},
                                {u'R', portrait ? u"1.0em" : u"0.7em"}});
  m_header0 = with_slots(kEntryBody, {{u'T', T}, {u'S', S}, {u'F', large_font}});
  m_header1 = with_slots(kResultBody, {{u'W', portrait ? u"100%" : u"150%"}, {u'F', large_font}});

  // Newer phones draw a bar over the bottom of the view: enough empty lines
  // let the last result line scroll clear of it.
  m_footter1.clear();
  const int breaks = mg_os_version >= 7 ? 16 : 3;
  for (int i = 0; i < breaks; ++i) m_footter1 += u"<br>";
  m_footter1 += u"</div></body>";

  // The entry display shows no line breaks, and its text is on the right.
  // Each part loses its own: the head ends with a tag's ">" and the foot
  // begins with a "<", so no "<br>" runs across from the text between.
  m_entry_head =
      replace_all(m_header + replace_all(m_header0, u"text-align: left", u"text-align: right"), u"<br>", u"");
  m_entry_foot = replace_all(m_footter1, u"<br>", u"");
}

}  // namespace korvane
