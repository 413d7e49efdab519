// Runs of the korvane-batch tool itself: its output lines, its options and
// what it does with bad input.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace korvane {
namespace {

using testing::temp_dir;

// Drives the batch executable, named by the KORVANE_BATCH macro, through the shell and checks its
// output. For most tests, run_batch puts the input in a temporary file, redirects output and
// errors to files beside it, and hands back the exit status, the output lines and the error text.
// The tests then compare whole JSON lines, prefixes or fragments, and the key mode tests pick out
// single fields with field_of. Each call starts a new process, so calculator state carries over
// between the lines of one input but not between calls.
struct run_result {
  int status = -1;
  std::vector<std::string> lines;
  std::string errors;
};

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string.
std::string read_whole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shell splits args at blanks into separate options, since they are not quoted. The input goes
// through a file instead, so it may hold quotes, NUL or invalid UTF-8.
run_result run_batch(const std::string& args, const std::string& input) {
  // The directory goes away when this function returns, so both output files must be read into r
  // before then.
  temp_dir dir;
  const auto in = dir.path() / "in", out = dir.path() / "out", err = dir.path() / "err";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the shell opens it.
  std::ofstream(in, std::ios::binary) << input;
  const std::string command = std::string(KORVANE_BATCH) + " " + args + " <" + in.string() + " >" +
                              out.string() + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  run_result r;
  // std::system returns a wait status, not an exit code, so it has to be unpacked; -1 marks a
  // command that did not exit normally.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(read_whole(out));
  // getline drops the newline, still yields a last line without one, and yields nothing for an
  // empty file.
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  r.errors = read_whole(err);
  return r;
}

// Comparing the whole line pins the order of the keys, the spacing and the escaping at once, so a
// new or moved key fails here.
TEST(batch_tool, writes_one_object_per_line_with_its_keys_in_order) {
  const auto r = run_batch("--rf 0", "7 ÷ 2\n");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(
      r.lines[0],
      "{\"entry\": \"7 ÷ 2\", \"shown\": \"3.5\", \"page\": \"7 ÷ 2 = 7/2 = 3 1/2 = 3.5\\r\\n\", "
      "\"webview\": \"3.5\", \"result\": \"7 ÷ 2 = <div class=\\\"fraction\\\"><div "
      "class=\\\"numerator\\\">7</div>"
      "<div class=\\\"divider\\\">/</div><div class=\\\"denominator\\\">2</div></div> = "
      "<div class=\\\"wholenumber\\\">3</div><div class=\\\"fraction\\\"><div class=\\\"numerator\\\">1</div>"
      "<div class=\\\"divider\\\">/</div><div class=\\\"denominator\\\">2</div></div> = 3.5<br>\", "
      "\"value\": \"3.5\", \"unit_kind\": -1, \"system\": 0, \"exact\": true}");
}

// The unclosed group fails on its own line only: its "shown" is empty, the next line still gives
// 4, and the exit status stays 0.
TEST(batch_tool, lines_share_one_calculator) {
  const auto r = run_batch("", "1 + 1\n(2\n2 + 2\n");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_NE(r.lines[1].find("\"page\": \"ERROR: MISSING RIGHT PARENTHESIS\""), std::string::npos);
  EXPECT_NE(r.lines[1].find("\"shown\": \"\""), std::string::npos);
  EXPECT_NE(r.lines[2].find("\"shown\": \"4\""), std::string::npos);
}

TEST(batch_tool, options_set_the_calculator) {
  const auto rounded = run_batch("--rf 0 --dp 0 --format 0", "1/3\n");
  ASSERT_EQ(rounded.lines.size(), 1u);
  // With --dp 0 the decimal is rounded to a whole number, so 0.33333333 becomes 0.
  EXPECT_NE(rounded.lines[0].find("0.33333333 ≈ 0\\r\\n"), std::string::npos) << rounded.lines[0];
  const auto radians = run_batch("--radians", "sin(0)\n");
  ASSERT_EQ(radians.lines.size(), 1u);
  EXPECT_NE(radians.lines[0].find("RAD ON"), std::string::npos);
  const auto symbols = run_batch("--symbols 1 --system 1", "5!ft!3!in!+2!ft!10!in!\n5!′!\n");
  ASSERT_EQ(symbols.lines.size(), 2u);
  // 63 in plus 34 in is 97 in: 2 yd takes 72, 2 ft takes 24, and 1 in is left.
  EXPECT_NE(symbols.lines[0].find("\"shown\": \"2yd 2ft 1in\""), std::string::npos) << symbols.lines[0];
  EXPECT_NE(symbols.lines[1].find("ERROR"), std::string::npos) << "the prime marks are not units now";
  const auto metric = run_batch("--system 2", "5!′!3!″!+2!′!10!″!\n");
  ASSERT_EQ(metric.lines.size(), 1u);
  // The option and the reported field count differently: --system 2 asks for metric, which the
  // output reports as system 1.
  EXPECT_NE(metric.lines[0].find("\"system\": 1"), std::string::npos) << metric.lines[0];
}

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
struct bad_option_case {
  const char* name;
  const char* args;
};

class batch_bad_option_test : public ::testing::TestWithParam<bad_option_case> {};

// The input line is a good one, so the empty output shows that the options are refused before
// anything is evaluated.
TEST_P(batch_bad_option_test, is_a_one_line_usage_error) {
  const auto r = run_batch(GetParam().args, "1\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.lines.empty());
  ASSERT_FALSE(r.errors.empty());
  // The first newline is also the last character, so the message is exactly one line.
  EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1);
  EXPECT_NE(r.errors.find("usage:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(options, batch_bad_option_test,
                         ::testing::Values(bad_option_case{"unknown", "--fast"},
                                           bad_option_case{"out_of_range", "--dp 9"},
                                           bad_option_case{"negative", "--rf -1"},
                                           bad_option_case{"not_a_number", "--system two"},
                                           bad_option_case{"missing_value", "--format"},
                                           bad_option_case{"symbols_out_of_range", "--symbols 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(batch_tool, bad_lines_give_an_error_object_and_the_run_goes_on) {
  const std::string long_line(5000, '1');
  // The literal is split after \xfe because a hex escape would swallow the following 1. The third
  // line needs its explicit length of 6, as it contains a NUL, and the last line has no newline on
  // purpose.
  const auto r = run_batch("",
                           "\xff\xfe"
                           "1\n" +
                               long_line + "\n" + std::string("a\0b\"\\\x01", 6) + "\n3 + 4");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 4u);
  // Each of the two invalid bytes is echoed as its own U+FFFD.
  EXPECT_EQ(r.lines[0],
            "{\"entry\": \"\xef\xbf\xbd\xef\xbf\xbd"
            "1\", \"error\": \"line is not valid UTF-8\"}");
  // The echo is cut to the 4096 bytes allowed.
  EXPECT_EQ(r.lines[1],
            "{\"entry\": \"" + std::string(4096, '1') + "\", \"error\": \"line longer than 4096 bytes\"}");
  EXPECT_EQ(r.lines[2].rfind("{\"entry\": \"a\\u0000b\\\"\\\\\\u0001\", \"shown\": ", 0), 0u) << r.lines[2];
  EXPECT_NE(r.lines[3].find("\"shown\": \"7\""), std::string::npos);
}

// The echoed entry shows the JSON string writing: escapes at the start,
// the middle and the end of runs of plain characters, and characters of
// two, three and four UTF-8 bytes between them.
TEST(batch_tool, escapes_and_utf8_wherever_they_fall_in_a_line) {
  const auto r =
      run_batch("", "\"0123456\"89abcdef\x1f\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9ex\\y0123456\x7f\n");
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(
      r.lines[0].rfind("{\"entry\": \"\\\"0123456\\\"89abcdef\\u001f\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9ex"
                       "\\\\y0123456\\u007f\", \"shown\": ",
                       0),
      0u)
      << r.lines[0];
}

// The carriage return is dropped before the entry is echoed. Empty input is a successful run
// without output.
TEST(batch_tool, crlf_line_ends_and_empty_input) {
  const auto r = run_batch("", "2 + 2\r\n");
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0].rfind("{\"entry\": \"2 + 2\", \"shown\": \"4\"", 0), 0u);
  const auto none = run_batch("", "");
  EXPECT_EQ(none.status, 0);
  EXPECT_TRUE(none.lines.empty());
}

// --keys: key sequences tapped on the main screen, one calculator per run.
std::string field_of(const std::string& line, const std::string& key) {
  const std::string head = "\"" + key + "\": ";
  const size_t at = line.find(head);
  // A marker keeps a missing key apart from one with an empty string.
  if (at == std::string::npos) return "<none>";
  const size_t start = at + head.size();
  if (line.compare(start, 4, "null") == 0) return "null";
  // Here start is at the opening quote, so the value must be a string or null. A backslash takes
  // the next character with it, so an escaped quote does not end the value. The escapes stay in
  // the returned text, which is why the expected displays contain \\r\\n.
  size_t end = start + 1;
  while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
  return line.substr(start + 1, end - start - 1);
}

TEST(batch_key_mode, taps_each_line_in_one_calculator) {
  const auto r = run_batch("--keys --rf 0",
                           "5 ft 3 in + 2 ft 10 in =\n"
                           "C 2 ^ 3 ^ 2 =\n"
                           "C\n"
                           "undo\n"
                           "back back\n"
                           "m\n"
                           "1 .\n"
                           "bksp bksp ) =\n"
                           "what\n"
                           "history 7\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // This must stop the test on a mismatch, because the loop below indexes the expected rows by
  // output line.
  ASSERT_EQ(r.lines.size(), 10u);
  struct expected {
    const char* entry;
    const char* display;
    const char* disabled;
  };
  // Rows match the input lines by position, and each builds on the state left by the rows before
  // it. A refused key does not end its line: after ")" is refused, "=" still evaluates.
  const expected lines[] = {
      {"5!′!3!″! + 2!′!10!″! = ", "5′3″ + 2′10″ = \\r\\n2yd 2′ 1″", "null"},
      {"(2^3)^2 = ", "(23)2 = \\r\\n64", "null"},  // "^" is on keyboard 0: reached by the switch
      {"0", "0", "null"},
      {"(2^3)^2", "(23)2", "null"},                                        // undo of "C" after a result
      {"5!′!3!″! + 2!′!10!″!", "5′3″ + 2′10″", "null"},                    // two records back
      {"5!′!3!″! + 2!′!10!″!", "5′3″ + 2′10″", "m"},                       // no unit after a unit
      {"5!′!3!″! + 2!′!10!″!1.", "5′3″ + 2′10″1.", "null"},                //
      {"5!′!3!″! + 2!′!10!″! = ", "5′3″ + 2′10″ = \\r\\n2yd 2′ 1″", ")"},  // nothing to close
      {"<none>", "<none>", "<none>"},
      {"7", "7", "null"},  // the history page hides the keypad: show/hide first
  };
  for (size_t i = 0; i < r.lines.size(); ++i) {
    SCOPED_TRACE(r.lines[i]);
    EXPECT_EQ(field_of(r.lines[i], "entry"), lines[i].entry);
    EXPECT_EQ(field_of(r.lines[i], "display"), lines[i].display);
    EXPECT_EQ(field_of(r.lines[i], "disabled"), lines[i].disabled);
  }
  EXPECT_EQ(r.lines[8], "{\"keys\": \"what\", \"error\": \"no key \\\"what\\\"\"}");
}

// Of the 257 digits, 256 are kept and the last is reported as refused.
TEST(batch_key_mode, reports_keys_refused_at_the_length_limit) {
  const auto r = run_batch("--keys", "C ( 7 - 2 mi ) ^ 16 = +\nC " + std::string(257, '1') + "\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(field_of(r.lines[0], "disabled"), "+") << "the result would carry on past the limit";
  EXPECT_EQ(field_of(r.lines[0], "entry"), "(7 - 2!mi!)^16 = ");
  EXPECT_EQ(field_of(r.lines[1], "disabled"), "1");
  EXPECT_EQ(field_of(r.lines[1], "entry"), std::string(256, '1'));
}

// A full device takes no line: the tool says so and stops with an error
// status rather than evaluating the rest of its input into nothing.
TEST(batch_tool, stops_with_an_error_when_its_output_cannot_be_written) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // Both modes are run, since each must notice the failed write.
  for (const char* mode : {"", "--keys"}) {
    temp_dir dir;
    const auto in = dir.path() / "in", err = dir.path() / "err";
    std::ofstream input(in, std::ios::binary);
    // This much output overflows ordinary stream buffers many times, so writes fail while input is
    // still left.
    for (int i = 0; i < 20000; ++i) input << "1 + 2\n";
    input.close();
    const std::string command =
        std::string(KORVANE_BATCH) + " " + mode + " <" + in.string() + " >/dev/full 2>" + err.string();
    const int raw = std::system(command.c_str());
    // Status 1 keeps an output failure apart from the 2 of a usage error.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << mode;
    EXPECT_NE(read_whole(err).find("the output could not be written"), std::string::npos) << mode;
  }
}

}  // namespace
}  // namespace korvane
