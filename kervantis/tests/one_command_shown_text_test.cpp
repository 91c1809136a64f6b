// What a one-command run shows of the file's texts: escape sequences, bells
// and bytes that are not UTF-8 in column names and group values are "?" in
// the text result and in every message, kept (made valid UTF-8) in CSV; a
// long column name is cut in the heading as in messages.
#include <gtest/gtest.h>

#include <string>

#include "one_command_run.h"
#include "onecommand/shown_text.h"

namespace kervantis::testing {
namespace {

// Whether text holds no control character but the line end, and only valid
// UTF-8: what a terminal can be given.
bool harmless(const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t length = onecommand::utf8_sequence(rest);
    if (length == 0) return false;
    const auto c = static_cast<unsigned char>(rest.front());
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    rest.remove_prefix(length);
  }
  return true;
}

TEST(OneCommandShownText, EscapesInNamesAndGroupsAreQuestionMarks) {
  const std::string file = scratch_file("escapes.csv",
                                        "v,\"g\x1b]0;owned\x07\"\n"
                                        "1,a\x1b[31m\n2,a\x1b[31m\n3,b\xff\n4,b\xff\n");
  const CommandRun text = run_one_command_words({"--two-sample", "v", "--group", "2", file});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(shown_lines(text.out).at(0),
            file + ": v by g?]0;owned?, n = 4 (2, 2), power of 10 =  0");
  EXPECT_TRUE(harmless(text.out));

  const CommandRun csv =
      run_one_command_words({"--two-sample", "v", "--group", "2", file, "--format", "csv"});
  EXPECT_EQ(csv.status, 0) << csv.err;
  // The CSV keeps the texts, the byte that is not UTF-8 as U+FFFD.
  EXPECT_NE(csv.out.find(",v,g\x1b]0;owned\x07,a\x1b[31m,b\xef\xbf\xbd,4,2,2,"), std::string::npos)
      << csv.out;

  // A group left alone is a problem line, and a missing column a message:
  // both on one line, shown.
  const std::string one = scratch_file("one_group.csv", "v,g\n1,a\x1b[5m\n2,a\x1b[5m\n");
  const CommandRun alone = run_one_command_words({"--two-sample", "1", "--group", "2", one});
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err, one + ": Only one group: a?[5m\n");
  const CommandRun missing = run_one_command_words({"--paired", "v,\x1b[2J", file});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(harmless(missing.err)) << missing.err;
  EXPECT_NE(missing.err.find("no column named \"?[2J\""), std::string::npos) << missing.err;
}

TEST(OneCommandShownText, MessagesAndHeadingsStayOneLineAndShort) {
  // A value echoed in a misuse message, a file name with a line end and an
  // escape in the "cannot open" message.
  const CommandRun power =
      run_one_command_words({"--paired", "a,b", "d.csv", "--power", "\x1b]2;x\x07"});
  EXPECT_EQ(power.status, 64);
  EXPECT_EQ(shown_lines(power.err).at(0),
            "kervantis: --power takes a whole number from -38 to 38, not '?]2;x?'");
  const CommandRun open = run_one_command_words({"--paired", "a,b", "no\nsuch\x1b[8m.csv"});
  EXPECT_EQ(open.status, 2);
  EXPECT_EQ(open.err, "no?such?[8m.csv: cannot open: No such file or directory\n");

  // A 10,000-character column name: cut after 40 characters in the heading.
  const std::string file =
      scratch_file("long_name.csv", "pre" + std::string(9997, 'x') + ",post\n1,2\n3,5\n");
  const CommandRun long_name = run_one_command_words({"--paired", "1,2", file});
  EXPECT_EQ(long_name.status, 0) << long_name.err;
  EXPECT_EQ(shown_lines(long_name.out).at(0), file + ": differences pre" + std::string(37, 'x') +
                                                  "... - post, n = 2, power of 10 =  0");
}

}  // namespace
}  // namespace kervantis::testing
