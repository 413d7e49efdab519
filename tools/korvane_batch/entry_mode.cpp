#include <exception>
#include <string>

#include "core/text.h"
#include "json.h"
#include "line_reader.h"
#include "modes.h"
#include "session.h"

namespace korvane::batch {

namespace {

// The longest prefix that does not end inside a UTF-8 sequence.
std::string_view whole_characters(std::string_view bytes) {
  size_t end = bytes.size();
  size_t back = 0;
  while (end > 0 && back < 4 && (static_cast<unsigned char>(bytes[end - 1]) & 0xC0) == 0x80) --end, ++back;
  if (end > 0 && static_cast<unsigned char>(bytes[end - 1]) >= 0xC0) {
    const auto lead = static_cast<unsigned char>(bytes[end - 1]);
    const size_t need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (back < need) return bytes.substr(0, end - 1);
  }
  return bytes;
}

std::string error_line(std::string_view entry_bytes, const char* error) {
  // The entry is echoed as UTF-8 in any case; bytes that are not become U+FFFD.
  return json_object().add("entry", from_utf8(entry_bytes)).add("error", error).str();
}

}  // namespace

int run_entry_mode(const options& opts, std::istream& in, std::ostream& out) {
  session calculator(opts.app);
  // An entry line's answer is its result's state; no line sees the history.
  calculator.keep_state_only();
  line_reader reader(in, kMaxLineBytes);
  json_object result;  // every line's object, in one buffer
  for (input_line line; reader.next(line);) {
    if (line.too_long) {
      out << error_line(whole_characters(line.bytes), "line longer than 4096 bytes") << '\n';
    } else if (!is_valid_utf8(line.bytes)) {
      out << error_line(line.bytes, "line is not valid UTF-8") << '\n';
    } else {
      const text entry = from_utf8(line.bytes);
      try {
        calculator.evaluate(entry);
        result.clear();
        result.add("entry", entry);
        add_state_fields(result, calculator.app());
        result.write_line(out);
      } catch (const std::exception& e) {
        // A fault of the calculator on this entry ends this line, not the run.
        out << json_object()
                   .add("entry", entry)
                   .add("error", std::string("internal error: ") + e.what())
                   .str()
            << '\n';
      }
    }
    end_answer(out, reader);
    if (!out) return kOutputFailed;
  }
  // What is still buffered is written now; failing that fails the run too.
  out.flush();
  return out ? 0 : kOutputFailed;
}

}  // namespace korvane::batch
