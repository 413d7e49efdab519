// The smallest write that turns a view's shown body into the next page's
// body: a tap mostly changes a few characters of one text (a digit keyed
// onto the entry), sometimes the content of one element (a unit mark
// added), and only rarely the body's own children. Writing just that keeps
// the rest of the document, its nodes, their styles and their layout, and
// what the toolkit added to the body (the words for a screen reader).
//
// Pure string work on the app's own markup, so that it is tested natively.
// Markup it does not fully understand (comments, self-closing tags, elements
// the parser treats specially, mismatched closing tags) gives `whole`: the
// body is then written whole, as before.
#pragma once

#include <string>
#include <vector>

namespace korvane {

struct view_patch {
  enum class kind {  // in this order: the page's writer counts them so
    none,            // the same body
    text,            // one text node's data becomes `content`
    children,        // children of one element are replaced by the markup `content`
    whole,           // the body's content is written whole
  };
  kind what = kind::whole;
  // The node written, as child indices from the body down, and the name of
  // each node on that path ("div", ..., "#text" for a text node): the page
  // checks them before it writes, and a tree that is not the one the markup
  // describes makes it write the body whole.
  std::vector<int> path;
  std::vector<std::string> names;
  std::string was;  // text: the node's data before (checked too)
  // children: the element has `count` children; those from `first` up to
  // the last `kept` are replaced.
  int count = 0;
  int first = 0;
  int kept = 0;
  std::string content;
};

// What turns the body content `before` (as last written) into `after`.
view_patch patch_between(const std::string& before, const std::string& after);

}  // namespace korvane
