#include "platform/web/view_patch.h"

#include <algorithm>
#include <cctype>

namespace korvane {

namespace {

struct token {
  enum class kind { text, open, close, empty };  // empty: an element without content (br)
  kind what = kind::text;
  size_t start = 0, end = 0;
  std::string name;  // tags: the element's name, in lower case
};

// The elements the app's pages are made of whose markup the HTML parser
// reads as it is written: no implied ends (p, li), no moving of content
// (tables), no reconstruction of formatting elements (b, i), no raw text
// (style, title), no foreign content (svg).
bool plain_element(const std::string& name) {
  return name == "div" || name == "span" || name == "sup" || name == "sub";
}

// Splits markup into texts and tags; false for markup that is not only
// texts and the tags of plain elements and br.
bool tokenize(const std::string& markup, std::vector<token>& out) {
  const size_t n = markup.size();
  for (size_t i = 0; i < n;) {
    token t;
    t.start = i;
    if (markup[i] != '<') {
      t.end = std::min(markup.find('<', i), n);
      out.push_back(std::move(t));
      i = out.back().end;
      continue;
    }
    const bool closing = i + 1 < n && markup[i + 1] == '/';
    size_t at = i + (closing ? 2 : 1);
    while (at < n && std::isalnum(static_cast<unsigned char>(markup[at]))) {
      t.name += static_cast<char>(std::tolower(static_cast<unsigned char>(markup[at])));
      ++at;
    }
    if (t.name.empty()) return false;  // a comment, a doctype, or a "<" in text
    // The tag ends at the first ">" outside a quoted attribute value.
    char quote = 0;
    while (at < n && (quote || markup[at] != '>')) {
      if (quote) {
        if (markup[at] == quote) quote = 0;
      } else if (markup[at] == '"' || markup[at] == '\'') {
        quote = markup[at];
      }
      ++at;
    }
    if (at == n) return false;
    t.end = at + 1;
    const bool self_closing = markup[at - 1] == '/';
    if (t.name == "br") {
      if (closing) return false;  // "</br>" is read as a br of its own
      t.what = token::kind::empty;
    } else {
      if (!plain_element(t.name) || self_closing) return false;
      t.what = closing ? token::kind::close : token::kind::open;
    }
    i = t.end;
    out.push_back(std::move(t));
  }
  return true;
}

// An element open at some point of the markup, with what is known of it.
struct open_element {
  std::string name;
  int index = -1;    // among its parent's children
  int children = 0;  // read so far
  size_t start = 0;  // where its opening tag begins in the markup
};

// Reads a token into the stack of open elements (the body at the bottom);
// false when a closing tag does not close the innermost open element.
bool read(std::vector<open_element>& open, const token& t) {
  switch (t.what) {
    case token::kind::text:
    case token::kind::empty:
      ++open.back().children;
      return true;
    case token::kind::open:
      open.push_back({t.name, open.back().children++, 0, t.start});
      return true;
    case token::kind::close:
      if (open.size() < 2 || open.back().name != t.name) return false;
      open.pop_back();
      return true;
  }
  return false;
}

// A text that the parser makes the same text: no character reference, no
// carriage return (folded into line feeds), no NUL.
bool literal_text(const std::string& markup, const token& t) {
  for (size_t i = t.start; i < t.end; ++i) {
    if (markup[i] == '&' || markup[i] == '\r' || markup[i] == '\0') return false;
  }
  return true;
}

std::string text_of(const std::string& markup, const token& t) {
  return markup.substr(t.start, t.end - t.start);
}

bool same(const std::string& a, const token& ta, const std::string& b, const token& tb) {
  return ta.end - ta.start == tb.end - tb.start &&
         a.compare(ta.start, ta.end - ta.start, b, tb.start, tb.end - tb.start) == 0;
}

}  // namespace

view_patch patch_between(const std::string& before, const std::string& after) {
  view_patch patch;
  if (before == after) {
    patch.what = view_patch::kind::none;
    return patch;
  }
  std::vector<token> old_tokens, new_tokens;
  if (!tokenize(before, old_tokens) || !tokenize(after, new_tokens)) return patch;
  // Both must nest properly from start to end, so that each is the tree it reads as.
  for (const std::vector<token>* tokens : {&old_tokens, &new_tokens}) {
    std::vector<open_element> open{{"body"}};
    for (const token& t : *tokens) {
      if (!read(open, t)) return patch;
    }
  }
  const size_t old_count = old_tokens.size(), new_count = new_tokens.size();
  size_t lead = 0;
  while (lead < old_count && lead < new_count && same(before, old_tokens[lead], after, new_tokens[lead]))
    ++lead;
  size_t trail = 0;
  while (trail < old_count - lead && trail < new_count - lead &&
         same(before, old_tokens[old_count - 1 - trail], after, new_tokens[new_count - 1 - trail])) {
    ++trail;
  }
  std::vector<open_element> open{{"body"}};
  for (size_t i = 0; i < lead; ++i) read(open, old_tokens[i]);

  const size_t old_end = old_count - trail, new_end = new_count - trail;
  // One text for another in the same place: the text node's data.
  if (old_end == lead + 1 && new_end == lead + 1 && old_tokens[lead].what == token::kind::text &&
      new_tokens[lead].what == token::kind::text && literal_text(before, old_tokens[lead]) &&
      literal_text(after, new_tokens[lead])) {
    for (size_t level = 1; level < open.size(); ++level) {
      patch.path.push_back(open[level].index);
      patch.names.push_back(open[level].name);
    }
    patch.path.push_back(open.back().children);
    patch.names.push_back("#text");
    patch.what = view_patch::kind::text;
    patch.was = text_of(before, old_tokens[lead]);
    patch.content = text_of(after, new_tokens[lead]);
    return patch;
  }

  // Otherwise children of the innermost element that holds the change in
  // both: neither the old nor the new changed markup closes it, and both
  // leave as many elements open, which the same rest then closes. The
  // children that hold changed markup are replaced by the new markup of
  // the same place.
  const auto shallowest = [&](const std::vector<token>& tokens, size_t end, size_t& last) {
    std::vector<open_element> at = open;
    size_t least = at.size();
    for (size_t i = lead; i < end; ++i) {
      read(at, tokens[i]);
      least = std::min(least, at.size());
    }
    last = at.size();
    return least;
  };
  size_t old_last = 0, new_last = 0;
  const size_t level =
      std::min(shallowest(old_tokens, old_end, old_last), shallowest(new_tokens, new_end, new_last)) - 1;
  if (level == 0 || old_last != new_last) return patch;  // the body itself: written whole
  for (size_t l = 1; l <= level; ++l) {
    patch.path.push_back(open[l].index);
    patch.names.push_back(open[l].name);
  }
  // The first child replaced: the one the change begins in, or the one
  // it begins with.
  size_t from = lead < old_count ? old_tokens[lead].start : before.size();
  if (open.size() > level + 1) {
    patch.first = open[level + 1].index;
    from = open[level + 1].start;
  } else {
    patch.first = open[level].children;
  }
  // The old markup on to where the element closes: the children that
  // begin after the change, with the element itself open, are kept.
  std::vector<open_element> at = open;
  size_t to = before.size();
  int before_kept = -1;
  int total = -1;
  for (size_t i = lead; i < old_count; ++i) {
    if (before_kept < 0 && i >= old_end && at.size() == level + 1) {
      to = old_tokens[i].start;
      before_kept = at[level].children;
    }
    if (old_tokens[i].what == token::kind::close && at.size() == level + 1) {
      total = at[level].children;
      break;
    }
    read(at, old_tokens[i]);
  }
  if (total < 0) total = at[level].children;  // the markup ends with the element open
  if (before_kept < 0) before_kept = total;
  patch.count = total;
  patch.kept = total - before_kept;
  const size_t new_to = to + after.size() - before.size();
  patch.what = view_patch::kind::children;
  patch.content = after.substr(from, new_to - from);
  return patch;
}

}  // namespace korvane
