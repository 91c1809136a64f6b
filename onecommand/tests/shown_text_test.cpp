// Text from files and command lines as the outputs show it: on a terminal a
// control character or a byte that is not part of valid UTF-8 is "?", a long
// name is cut; in CSV the text is kept but made valid UTF-8.
#include "onecommand/shown_text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "onecommand/command_line.h"
#include "onecommand/csv_writer.h"
#include "onecommand/input_error.h"
#include "onecommand/output.h"

namespace onecommand {
namespace {

TEST(ShownText, ControlsAndInvalidBytesAreQuestionMarks) {
  const struct {
    std::string text;
    std::string line;  // on_one_line
  } cases[] = {
      {"plain", "plain"},
      {"\x1b[31mred\x1b[0m", "?[31mred?[0m"},        // CSI: colours
      {"\x1b]0;title\x07", "?]0;title?"},            // OSC: the window's title, BEL
      {"two\nlines\r\ttab\x7f", "two?lines??tab?"},  // line ends, tab, DEL
      {"\xc2\x9b"
       "2J",
       "?2J"},  // a C1 control, U+009B, as UTF-8
      {"\x9b"
       "2J",
       "?2J"},  // the same as a lone byte
      {"Gr\xc3\xb6\xc3\x9f"
       "e \xc2\xa0",
       "Gr\xc3\xb6\xc3\x9f"
       "e \xc2\xa0"},  // kept
      {"Gr\xf6\xdf"
       "e",
       "Gr??e"},                // a code page's bytes
      {"\xed\xa0\x80", "???"},  // a surrogate
      {"\xe2\x82", "??"},       // cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(on_one_line(c.text), c.line) << c.text;
    EXPECT_EQ(shown(c.text), '"' + c.line + '"') << c.text;
  }
  EXPECT_EQ(shown_lines("A\x1b[2J\nB\x07\n\n"), "A?[2J\nB?\n\n");
}

TEST(ShownText, LongNamesAreCutByCharacters) {
  const std::string forty(40, 'x');
  EXPECT_EQ(shown_name(forty), forty);
  EXPECT_EQ(shown_name(std::string(10000, 'x')), forty + "...");
  // 39 letters and a two-byte letter: 40 characters, uncut; one more is cut
  // after the whole letter, never inside it.
  const std::string umlaut = std::string(39, 'x') + "\xc3\xb6";
  EXPECT_EQ(shown_name(umlaut), umlaut);
  EXPECT_EQ(shown_name(umlaut + "y"), umlaut + "...");
  EXPECT_EQ(shown_name(std::string(39, 'x') + "\x1b[31m"), std::string(39, 'x') + "?...");
}

TEST(ShownText, CsvFieldsAreValidUtf8AndOtherwiseKept) {
  const struct {
    std::string text;
    std::string field;
  } cases[] = {
      {"b\xff", "b\xef\xbf\xbd"},
      {"\xc0\xaf,x", "\"\xef\xbf\xbd\xef\xbf\xbd,x\""},
      {"Gr\xc3\xb6\xc3\x9f"
       "e",
       "Gr\xc3\xb6\xc3\x9f"
       "e"},
      // Kept as they are: the plans are imported as they are written.
      {"=SUM(A1:A2)", "=SUM(A1:A2)"},
      {"+1", "+1"},
      {"-2", "-2"},
      {"@x", "@x"},
      {"a\x1b[31m", "a\x1b[31m"},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST(ShownText, MessagesStayOneLine) {
  EXPECT_EQ(input_error_line("no\nsuch\x1b]0;x\x07.csv", {0, 0, "cannot open: No such file"}),
            "no?such?]0;x?.csv: cannot open: No such file\n");
  EXPECT_EQ(input_error_line("d.csv", {3, 2, "not a number: \"\xff\""}),
            "d.csv:3:2: not a number: \"?\"\n");
  std::ostringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  EXPECT_EQ(report_misuse("kervantis", "--power takes a whole number, not '\x1b]2;x\x07'"), 64);
  std::cerr.rdbuf(old);
  EXPECT_EQ(err.str(),
            "kervantis: --power takes a whole number, not '?]2;x?'\n"
            "Try 'kervantis --help' for more information.\n");
}

}  // namespace
}  // namespace onecommand
