// Records formed by write_formatted: the stopping rules, reversion, and how a
// record appears on the console (carriage control, line states) and in a
// plain file (first character kept, CR LF).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/testing/session.h"

namespace console {
namespace {

using testing::Session;

// The state of the line before the record under test. It decides how much advance the record's
// first character causes, and whether that character is taken as carriage control at all.
enum class Prior { fresh, closed, open };

// One format and one list of values with two expected results, because the same records look
// different on the screen and in a file.
struct RecordCase {
  const char* name;
  Prior prior;  // closed: " p" was written before; open: " p" left open by "$"
  const char* format;
  std::vector<Value> values;
  std::string screen;
  std::string file;
};

// These labels are exactly as long as their A15 fields and need no padding. kLabel has room for 40
// characters, so under A40 its five letters are followed by 35 blanks.
const FixedText<15> kL1{"Label number 01"};
const FixedText<15> kL2{"Label number 02"};
const FixedText<15> kL3{"Label number 03"};
const FixedText<15> kL4{"Label number 04"};
const FixedText<15> kL5{"Label number 05"};
const FixedText<40> kLabel{"Label"};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The colon ends the output when no value is left, so three labels make a single line. With more
// labels the slash starts a new record, and once the format is used up it goes on from the inner
// group, giving rows of three without the number.
const char kLabelsText[] = "(8X,I3,'.',5X,A15,5X,A15,5X,A15,:/(25X,A15,5X,A15,5X,A15))";
// The part of the line behind 8X. The cases put 7 blanks before it for the screen and 8 for the
// file, since the screen uses up the first blank as carriage control.
const std::string kLabelLine3 = "  1." + blanks(5) + "Label number 01" + blanks(5) +
                                "Label number 02" + blanks(5) + "Label number 03";

// Output stops at the first field that finds no value: "(' Pick one [',I1,']:  '$)" without one
// gives "Pick one [" and still leaves the line open. If values remain at the end of the format, a
// new record starts at its last group: "(1X,I1,2(I2,1X))" with five values writes 1, 2 and 3, then
// 4 and 5 from the repeated group. Slashes separate records, so "(///)" makes four empty ones.
std::vector<RecordCase> record_cases() {
  // Three I15 fields, each filled with blanks on the left: 10 + 5, 12 + 3 and 14 + 1 characters.
  const std::string seeds = blanks(10) + "12345" + blanks(12) + "678" + blanks(14) + "9";
  // After a closed "p", a leading blank moves down one line, 0 two lines, 1 a line and a form
  // feed, and + only returns to the start of the line. On a fresh line each needs one line end
  // less, or no return for +. After an open record the first character is plain text, so '0zero'
  // gives "p0zero". The file keeps that character in all cases.
  return {
      {"worked record",
       Prior::fresh,
       "(' Student''s t-statistic = ',G11.4,' with',I3,' d.f.  (P-value =',F7.4,')')",
       {2.345f, std::int32_t{10}, 0.0312f},
       "Student's t-statistic =   2.345     with 10 d.f.  (P-value =  .0312)",
       " Student's t-statistic =   2.345     with 10 d.f.  (P-value =  .0312)\r\n"},
      {"prompt after a record",
       Prior::closed,
       "(/' Enter filename:  '$)",
       {},
       "p\n\nEnter filename:  ",
       " p\r\n \r\n Enter filename:  "},
      {"prompt on a fresh line",
       Prior::fresh,
       "(/' Enter filename:  '$)",
       {},
       "\nEnter filename:  ",
       " \r\n Enter filename:  "},
      {"four empty records",
       Prior::closed,
       "(///)",
       {},
       "p\n\n\n\n",
       " p\r\n" + repeat(" \r\n", 4)},
      {"blank lines then a label",
       Prior::closed,
       "(////5X,A40)",
       {kLabel},
       "p\n\n\n\n\n" + blanks(4) + "Label" + blanks(35),
       " p\r\n" + repeat(" \r\n", 4) + blanks(5) + "Label" + blanks(35) + "\r\n"},
      {"double star",
       Prior::closed,
       "(/'** Numbers of subjects and treatments do not mesh'/)",
       {},
       "p\n\n* Numbers of subjects and treatments do not mesh\n",
       " p\r\n \r\n** Numbers of subjects and treatments do not mesh\r\n \r\n"},
      {"seeds",
       Prior::closed,
       "(/' The initial seeds for the random number generator',' are:  '/10X,3I15)",
       {std::int32_t{12345}, std::int32_t{678}, std::int32_t{9}},
       "p\n\nThe initial seeds for the random number generator are:  \n" + blanks(9) + seeds,
       " p\r\n \r\n The initial seeds for the random number generator are:  \r\n" + blanks(10) +
           seeds + "\r\n"},
      {"three labels",
       Prior::fresh,
       kLabelsText,
       {std::int32_t{1}, kL1, kL2, kL3},
       blanks(7) + kLabelLine3,
       blanks(8) + kLabelLine3 + "\r\n"},
      {"two labels",
       Prior::fresh,
       kLabelsText,
       {std::int32_t{1}, kL1, kL2},
       blanks(7) + "  1." + blanks(5) + "Label number 01" + blanks(5) + "Label number 02" +
           blanks(5),
       blanks(8) + "  1." + blanks(5) + "Label number 01" + blanks(5) + "Label number 02" +
           blanks(5) + "\r\n"},
      {"five labels",
       Prior::fresh,
       kLabelsText,
       {std::int32_t{1}, kL1, kL2, kL3, kL4, kL5},
       blanks(7) + kLabelLine3 + "\n" + blanks(24) + "Label number 04" + blanks(5) +
           "Label number 05" + blanks(5),
       blanks(8) + kLabelLine3 + "\r\n" + blanks(25) + "Label number 04" + blanks(5) +
           "Label number 05" + blanks(5) + "\r\n"},
      {"prompt with its value",
       Prior::fresh,
       "(' Pick one [',I1,']:  '$)",
       {std::int32_t{3}},
       "Pick one [3]:  ",
       " Pick one [3]:  "},
      {"prompt without its value",
       Prior::fresh,
       "(' Pick one [',I1,']:  '$)",
       {},
       "Pick one [",
       " Pick one ["},
      {"stop at the second number",
       Prior::fresh,
       "(8X,I3,'.',5X,A15,10X,I3,'.',5X,A15)",
       {std::int32_t{1}, kL1},
       blanks(7) + "  1." + blanks(5) + "Label number 01" + blanks(10),
       blanks(8) + "  1." + blanks(5) + "Label number 01" + blanks(10) + "\r\n"},
      {"fields too narrow",
       Prior::fresh,
       "(' n =',I3,' x =',F7.4,' g =',G11.4,'.')",
       {std::int32_t{1000}, 123.4f, 9999.5f},
       "n =*** x =******* g =***********.",
       " n =*** x =******* g =***********.\r\n"},
      // Only a run-time list can hold a value of another kind than its
      // descriptor (values given one by one are checked when built).
      {"wrong kinds in a run-time list",
       Prior::fresh,
       "(' n =',I3,' x =',F7.4,' a =',A3)",
       {2.5f, std::int32_t{1}, std::int32_t{2}},
       "n =*** x =******* a =***",
       " n =*** x =******* a =***\r\n"},
      {"default values are integer zeros",
       Prior::fresh,
       "(1X,2I2)",
       {Value(), Value()},
       " 0 0",
       "  0 0\r\n"},
      {"reversion to the whole text",
       Prior::fresh,
       "(1X,A)",
       {"ab", "cd", "ef"},
       "ab\ncd\nef",
       " ab\r\n cd\r\n ef\r\n"},
      {"reversion to a repeated group",
       Prior::fresh,
       "(1X,I1,2(I2,1X))",
       {std::int32_t{1}, std::int32_t{2}, std::int32_t{3}, std::int32_t{4}, std::int32_t{5}},
       "1 2  3 \n4  5 ",
       " 1 2  3 \r\n 4  5 \r\n"},
      {"repeat count runs out of values",
       Prior::fresh,
       "(1X,3I4,' end')",
       {std::int32_t{1}, std::int32_t{2}},
       "   1   2",
       "    1   2\r\n"},
      {"no value for the first field", Prior::closed, "(I3,' x')", {}, "p\n", " p\r\n \r\n"},
      {"literals without commas",
       Prior::fresh,
       "(' Count'I4 ' of' ' all'BN)",
       {std::int32_t{7}},
       "Count   7 of all",
       " Count   7 of all\r\n"},
      {"0 after a record", Prior::closed, "('0zero')", {}, "p\n\nzero", " p\r\n0zero\r\n"},
      {"1 after a record", Prior::closed, "('1page')", {}, "p\n\fpage", " p\r\n1page\r\n"},
      {"+ after a record", Prior::closed, "('+over')", {}, "p\rover", " p\r\n+over\r\n"},
      {"other character after a record",
       Prior::closed,
       "('xother')",
       {},
       "p\nother",
       " p\r\nxother\r\n"},
      {"0 on a fresh line", Prior::fresh, "('0zero')", {}, "\nzero", "0zero\r\n"},
      {"1 on a fresh line", Prior::fresh, "('1page')", {}, "\fpage", "1page\r\n"},
      {"+ on a fresh line", Prior::fresh, "('+over')", {}, "over", "+over\r\n"},
      {"0 after an open record", Prior::open, "('0zero')", {}, "p0zero", " p0zero\r\n"},
      {"blank after an open record", Prior::open, "(' next')", {}, "p next", " p next\r\n"},
      {"open after an open record", Prior::open, "(' more'$)", {}, "p more", " p more"},
  };
}

// The screen and the file each get the same prior record and then the same format and values, so
// the two results differ only by the kind of unit.
TEST(ConsoleWriteFormatted, RecordsOnTheConsoleAndInAFile) {
  const RuntimeFormatTable closed_prior{"(' p')"};
  const RuntimeFormatTable open_prior{"(' p'$)"};
  // The loop keeps the returned vector alive until it ends, so the reference c stays valid.
  for (const RecordCase& c : record_cases()) {
    SCOPED_TRACE(c.name);
    Session s;
    Unit& file = s.con.unit(10);
    ASSERT_EQ(open_unit(file, "out.txt", Direction::write), 0);
    for (Unit* u : {&s.con.user(), &file}) {
      if (c.prior == Prior::closed) write_formatted(*u, closed_prior);
      if (c.prior == Prior::open) write_formatted(*u, open_prior);
      // The values go in as a list made at run time. This is what lets a case pair a descriptor
      // with a value of another kind and expect asterisks.
      write_formatted(*u, RuntimeFormatTable(c.format), std::span<const Value>(c.values));
    }
    // The file is closed before it is read back, so that its contents are complete.
    close_unit(file);
    EXPECT_EQ(s.screen.str(), c.screen);
    EXPECT_EQ(s.file("out.txt"), c.file);
  }
}

// The state after a call is that of its last record. The format with two records first continues
// the open line, giving "b c" with its blank kept as text, and then ends as closed with "d". The
// screen has no line end after "d", because a closed line owes it to whatever comes next.
TEST(ConsoleWriteFormatted, LineStates) {
  Session s;
  Unit& user = s.con.user();
  EXPECT_EQ(user.line_state(), LineState::fresh);
  write_formatted(user, RuntimeFormatTable("(' a')"));
  EXPECT_EQ(user.line_state(), LineState::closed);
  write_formatted(user, RuntimeFormatTable("(' b'$)"));
  EXPECT_EQ(user.line_state(), LineState::open);
  write_formatted(user, RuntimeFormatTable("(' c'/' d')"));
  EXPECT_EQ(user.line_state(), LineState::closed);
  EXPECT_EQ(s.screen.str(), "a\nb c\nd");
}

// A device unit named CON shares the one screen and its line state with Unit 0.
// A typed answer leaves both at the start of a fresh line.
TEST(ConsoleWriteFormatted, ConsoleDeviceUnitSharesTheScreen) {
  Session s("7\n");
  Unit& con = s.con.unit(10);
  ASSERT_EQ(open_unit(con, "con:", Direction::write), 0);
  write_formatted(s.con.user(), RuntimeFormatTable("(' first')"));
  write_formatted(con, RuntimeFormatTable("(' second'$)"));
  // The $ was written through Unit 10, yet Unit 0 reports the open line, so its next record joins
  // it as "second third".
  EXPECT_EQ(s.con.user().line_state(), LineState::open);
  write_formatted(s.con.user(), RuntimeFormatTable("(' third')"));
  EXPECT_EQ(s.screen.str(), "first\nsecond third");
  EXPECT_EQ(con.line_state(), LineState::closed);
  std::int32_t answer = 0;
  // The line is closed at this point, so its owed line end comes before the typed 7. The answer's
  // own line end then leaves the line fresh.
  ASSERT_EQ(read_list(s.con.user(), Recovery::none, answer), ReadStatus::ok);
  EXPECT_EQ(con.line_state(), LineState::fresh);
  // On a fresh line the leading blank causes no advance, so "fourth" follows the answer without an
  // empty line between them.
  write_formatted(con, RuntimeFormatTable("(' fourth')"));
  EXPECT_EQ(s.con.user().line_state(), LineState::closed);
  EXPECT_EQ(s.screen.str(), "first\nsecond third\n7\nfourth");
}

}  // namespace
}  // namespace console
