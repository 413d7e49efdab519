// Reads standard input line by line with a bound on what is kept, so that a
// line of any length (or a stream without line ends) costs bounded memory.
#pragma once

#include <istream>
#include <string>

namespace korvane::batch {

struct input_line {
  std::string bytes;      // the line without its line end, at most the bound
  bool too_long = false;  // the line had more bytes than the bound
};

class line_reader {
 public:
  line_reader(std::istream& in, size_t bound) : in_(in), bound_(bound) {}
  // The next line; false at the end of input. A last line without a line
  // end counts; a line end "\r\n" is taken whole.
  bool next(input_line& line);

 private:
  std::istream& in_;
  size_t bound_;
};

}  // namespace korvane::batch
