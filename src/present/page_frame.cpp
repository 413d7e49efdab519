// The frame of both HTML views: the head with its style sheet, the body
// openings of the entry display and of the result page, and the closing part.
#include "core/document_class.h"
#include "core/text_scan.h"

namespace korvane {

namespace {

// The page's own font answers to Helvetica and, for its Greek and Cyrillic
// letters, to the name after it (see the page's fonts). Unquoted: the list
// goes into style attributes too.
const text kFontList = u"Helvetica,Korvane Greek Cyrillic,Verdana,Sans-serif,Geneva,Futura,Arial";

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

// Declarations of a text block in the app's font, upright and undecorated.
text plain_font(const text& size) {
  return u"font-family:" + kFontList + u";font-weight:normal;font-size:" + size +
         u";font-style:normal;font-variant:normal;text-decoration:none;";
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
  const text U = css_color(theme.textcolor1);
  const text grey = css_color(mg_disabledtextcolor);
  const bool portrait = mg_orientation == 0;
  const text original_size = portrait ? u"0.7em" : (mg_device == 2 ? u"0.6em" : u"0.5em");
  const text result_size = portrait ? u"1.0em" : u"0.7em";

  // The sheet writes "text-align:" without a blank: the one "text-align: left"
  // of the page is the entry wrapper's, which show_text turns to the right.
  // Both views load nothing from outside, whatever a page holds: only the
  // page's own style sheet, style attributes and the app's own font apply.
  m_header =
      u"<!DOCTYPE HTML><head><meta http-equiv=\"Content-Security-Policy\" "
      u"content=\"default-src 'none'; style-src 'unsafe-inline'; font-src 'self'\"><style type=\"text/css\">";
  m_header += u"div.wholenumber{display:inline-block;position:relative;vertical-align:middle;top:-4px;" +
              plain_font(u"1.0em") + u"}";
  m_header += u"div.fraction{display:inline-block;position:relative;vertical-align:middle;}";
  m_header += u"div.numerator{padding:0px 5px 0px 5px;text-align:center;" + plain_font(u"1.0em") + u"}";
  m_header += u"div.divider{position:absolute;top:0px;display:none;}";
  // The bar is the denominator's top border, drawn in the colour of the text
  // around it (the theme's on the entry display, dark on the result page).
  m_header +=
      u"div.denominator{margin-left:2px;margin-right:2px;border-top:2px solid currentColor;"
      u"padding:0px 3px 0px 3px;text-align:center;position:relative;top:-2px;" +
      plain_font(u"1.0em") + u"}";
  m_header += u"div.unit{display:inline-block;position:relative;color:" + U + u";font-size:0.8em;}";
  m_header += u"div.result2{display:inline-block;color:#cccccc;}";
  m_header += u"div.raddeg{display:inline-block;color:#aaaaaa;font-size:0.5em;}";
  m_header +=
      u"div.original{width:100%;display:inline-block;position:relative;white-space:nowrap;top:0px;left:0px;"
      u"color:" +
      grey + u";font-weight:normal;font-size:" + original_size + u";text-align:left;}";
  m_header += u"div.result{width:100%;display:block;position:relative;float:right;color:" + T +
              u";font-weight:normal;font-size:" + result_size + u";text-align:right;}";
  m_header +=
      u"sup{display:inline-block;position:relative;font-weight:normal;font-size:0.8em;text-align:left;}";
  m_header += u"</style></head>";

  const text wrapper_text =
      plain_font(u"1.5em") + u"text-align: left;vertical-align:baseline;top:0px;left:0px;white-space:nowrap;";
  m_header0 = u"<body style=\"color:" + T + u";background-color:" + S +
              u";margin:10px;white-space:nowrap;\"><div style=\"width:100%;position:relative;display:block;"
              u"margin:0px;border:0px;padding:0px;color:" +
              T + u";background-color:" + S + u";" + wrapper_text + u"\">";

  // The result page is dark on white in every theme; in landscape its
  // wrapper is wider than the view, so long lines scroll sideways.
  const text result_text = plain_font(u"1.5em") +
                           u"text-align:left;vertical-align:baseline;top:0px;left:0px;white-space:nowrap;"
                           u"line-height:1.3;";
  m_header1 =
      u"<body style=\"color:#111111;background-color:#ffffff;margin:10px;white-space:nowrap;\">"
      u"<div style=\"width:" +
      text(portrait ? u"100%" : u"150%") +
      u";position:relative;display:block;margin:0px;border:0px;padding:0px;color:#434343;"
      u"background-color:#ffffff;" +
      result_text + u"\">";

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
