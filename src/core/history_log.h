// The HTML log of the history page: the result pages, newest first, each
// ending in the delimiter and joined by "<br><br>".
#pragma once

#include <vector>

#include "core/text.h"

namespace korvane {

// The log is kept as its pages, so that recording a result and dropping
// the oldest cost the length of one page, whatever the log holds; the
// joined text is built when it is read and kept until the log changes.
// A dropped page stays in the list, before first_, until as many are
// dropped as are left: the others move once for that many drops, not on
// every one.
class history_log {
 public:
  // A whole log as stored, taken as it is.
  history_log& operator=(text log);

  const text& str() const;
  operator const text&() const { return str(); }
  bool empty() const { return pages_.size() == first_; }
  void clear();

  // `page` heads the log; it ends in the delimiter.
  void add_newest(text page);
  // A text to be written in its log form, `form(body)` followed by `tail`,
  // heads the log. The form is written when the log is first read: most
  // pages are never read, or leave the log before they are.
  using page_form = text (*)(text_view);
  void add_newest(text_view body, page_form form, text_view tail);
  // The oldest page leaves with the "<br><br>" before it: the log is cut
  // after the delimiter of the last "delimiter<br><br>". A log without one
  // stays as it is.
  void drop_oldest(text_view delimiter);
  // The newest `n` pages as recorded, oldest of them first (a stored log
  // counts as one page).
  std::vector<text> newest_pages(size_t n) const;

 private:
  // The pages still to be put in their log form: each one's text, the
  // length of its body and the form.
  struct pending_page {
    size_t body_length;
    page_form form;
  };
  void write_pending() const;

  void drop_first();

  mutable std::vector<text> pages_;  // oldest first; a stored log is one page
  size_t first_ = 0;                 // pages_[first_] is the oldest page kept
  // One for each page; a page in its log form has no form.
  mutable std::vector<pending_page> pending_;
  bool stored_front_ = false;  // pages_.front() is a stored log
  mutable text joined_;
  mutable bool joined_fresh_ = true;
};

}  // namespace korvane
