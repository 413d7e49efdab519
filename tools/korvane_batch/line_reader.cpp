/*
 * Takes bytes up to a line feed from the stream's buffer, counting them all but keeping a bounded
 * prefix.
 */
#include "line_reader.h"

namespace korvane::batch {

bool line_reader::next(input_line& line) {
  line.bytes.clear();
  line.too_long = false;
  size_t length = 0;
  bool any = false;
  // Straight from the stream's buffer: a byte costs no sentry.
  std::streambuf& buffer = *in_.rdbuf();
  for (int c; (c = buffer.sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    if (c == '\n') break;
    ++length;
    // One byte past the bound is kept for a '\r': with a bound of 4096, 4096 bytes and "\r\n"
    // still fit.
    if (line.bytes.size() < bound_ + 1) line.bytes.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!line.bytes.empty() && line.bytes.back() == '\r' && length <= bound_ + 1) {
    line.bytes.pop_back();
    --length;
  }
  if (length > bound_) {
    line.too_long = true;
    line.bytes.resize(bound_);
  }
  return true;
}

}  // namespace korvane::batch
