// Reads standard input line by line with a bound on what is kept, so that a
// line of any length (or a stream without line ends) costs bounded memory.
#pragma once

#include <istream>
#include <ostream>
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
  // True when more input is already read in, so that a caller answering
  // line by line may leave its output buffered until it would wait.
  bool more_buffered() const { return in_.rdbuf()->in_avail() > 0; }

 private:
  std::istream& in_;
  size_t bound_;
};

// Ends an answer: the output is flushed when no more input is waiting, so a
// program that writes a line and waits for its answer gets it at once, and
// a file of lines is answered in few writes.
inline void end_answer(std::ostream& out, const line_reader& reader) {
  if (!reader.more_buffered()) out.flush();
}

}  // namespace korvane::batch
