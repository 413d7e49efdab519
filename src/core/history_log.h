// The HTML log of the history page: the result pages, newest first, each
// ending in the delimiter and joined by "<br><br>".
#pragma once

#include <vector>

#include "core/text.h"

namespace korvane {

// The log is kept as its pages, so that recording a result and dropping
// the oldest cost the length of one page, whatever the log holds; the
// joined text is built when it is read and kept until the log changes.
class history_log {
 public:
  // A whole log as stored, taken as it is.
  history_log& operator=(text log);

  const text& str() const;
  operator const text&() const { return str(); }
  bool empty() const { return pages_.empty(); }
  void clear();

  // `page` heads the log; it ends in the delimiter.
  void add_newest(text page);
  // The oldest page leaves with the "<br><br>" before it: the log is cut
  // after the delimiter of the last "delimiter<br><br>". A log without one
  // stays as it is.
  void drop_oldest(text_view delimiter);
  // The newest `n` pages as recorded, oldest of them first (a stored log
  // counts as one page).
  std::vector<text> newest_pages(size_t n) const;

 private:
  std::vector<text> pages_;    // oldest first; a stored log is one page
  bool stored_front_ = false;  // pages_.front() is a stored log
  mutable text joined_;
  mutable bool joined_fresh_ = true;
};

}  // namespace korvane
