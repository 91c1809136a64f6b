// Reading CSV files as spreadsheets write them: the header line, the
// separators, quotes, line ends, the byte-order mark, missing values, the two
// groups, and the messages for bad input with their line and column.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "one_command_run.h"

namespace kervantis {
namespace {

using testing::read_text;

// Builds the state a read starts from, with only the design and the column names set; read_text
// fills in the rest. The meaning of the names follows the design: minuend and subtrahend for
// paired columns, value and group for two samples, and for paired differences the second stays
// empty.
std::unique_ptr<OneCommandRun> state_for(Design design, std::string first,
                                         std::string second = "") {
  auto s = std::make_unique<OneCommandRun>();
  s->request.design = design;
  s->request.first_column = std::move(first);
  s->request.second_column = std::move(second);
  return s;
}

// The values (or differences) of the cases in the order the tests take
// them, sample 1 first.
std::vector<float> values(const OneCommandRun& s) {
  std::vector<float> v;
  for (std::size_t c : s.case_order) {
    // Only a design with two value columns fills second_values. For differences and for two
    // samples it is empty, so 0 is subtracted and the value comes back unchanged. Both columns are
    // indexed by the same case number c.
    const double second = s.second_values.size() > 0 ? s.second_values.value(c) : 0.0;
    v.push_back(static_cast<float>(s.first_values.value(c) - second));
  }
  return v;
}

// The pairs left are 10 - 4 = 6, 7.5 - 2 = 5.5 and 2 - 5 = -3, each exact in float, so the vectors
// can be compared with ==.
TEST(CsvCases, DialectsGiveTheSameDifferences) {
  // The same three pairs, the second left out for a missing value, as
  // different spreadsheets write them.
  const struct {
    const char* name;
    std::string text;
  } dialects[] = {
      {"comma, LF", "id,before,after\n1,10,4\n2,,3\n3,7.5,2\n4,2,5\n"},
      {"CRLF, no end", "id,before,after\r\n1,10,4\r\n2,NA,3\r\n3,7.5,2\r\n4,2,5"},
      {"CR only", "id,before,after\r1,10,4\r2,NA,3\r3,7.5,2\r4,2,5\r"},
      {"byte-order mark", "\xEF\xBB\xBFid,before,after\n1,10,4\n2,,3\n3,7.5,2\n4,2,5\n"},
      {"quoted",
       "\"id\",\"before\",\"after\"\n\"1\",\"10\",\"4\"\n\"2\",\"\",\"3\"\n"
       "\"3\", \"7.5\" ,\"2\"\n\"4\",\"2\",\"5\"\n"},
      {"semicolons, decimal comma", "id;before;after\n1;10;4\n2;NA;3\n3;7,5;2\n4;2;5\n"},
      {"tabs", "id\tbefore\tafter\n1\t10\t4\n2\t\t3\n3\t 7.5\t2\n4\t2\t5\n"},
      {"empty lines", "\nid,before,after\n\n1,10,4\n2,,3\n3,7.5,2\n\n4,2,5\n\n"},
      {"quoted line end in an unused field",
       "id,before,after\n\"one\ntwo\",10,4\n2,,3\n3,7.5,2\n4,2,5\n"},
  };
  for (const auto& d : dialects) {
    // A new state for each dialect, so that left_out and places count one text only.
    auto s = state_for(Design::paired_columns, "before", "after");
    const auto r = read_text(d.text, *s);
    // A failed read ends the test here, since the figures below would mean nothing.
    ASSERT_TRUE(r.ok) << d.name << ": " << r.error.message;
    EXPECT_EQ(values(*s), (std::vector<float>{6.0f, 5.5f, -3.0f})) << d.name;
    EXPECT_EQ(s->left_out, 1) << d.name;
    // The most decimals found in a value used: 7.5 has one, the others none.
    EXPECT_EQ(s->places, 1) << d.name;
    EXPECT_EQ(s->column_names[0], "before") << d.name;
  }
}

TEST(CsvCases, ColumnsByNumberWithAndWithoutHeader) {
  auto s = state_for(Design::paired_columns, "3", "1");
  ASSERT_TRUE(read_text("1,0,10\n2,0,25\n7,7,7\n", *s).ok);
  // The subtraction follows the order asked for, not the order in the file: 10 - 1, 25 - 2 and 7 -
  // 7. The zero difference is kept as a case.
  EXPECT_EQ(values(*s), (std::vector<float>{9, 23, 0}));  // column 3 - column 1
  EXPECT_EQ(s->column_names[0], "column 3");
  // Decimal commas in a first line of numbers make no header.
  auto d = state_for(Design::paired_columns, "1", "2");
  // With semicolons between the fields the commas are decimal: 1.5 - 2 = -0.5 and 2.5 - 1 = 1.5.
  ASSERT_TRUE(read_text("1,5;2\n2,5;1\n", *d).ok);
  EXPECT_EQ(values(*d), (std::vector<float>{-0.5f, 1.5f}));
  // A column asked for by number still takes its name from the header when there is one. The x and
  // y of the unused column are not read as numbers.
  auto h = state_for(Design::paired_differences, "2");
  ASSERT_TRUE(read_text("a,d\nx,1.25\ny,-2\n", *h).ok);
  EXPECT_EQ(values(*h), (std::vector<float>{1.25f, -2.0f}));
  EXPECT_EQ(h->column_names[0], "d");
  EXPECT_EQ(h->places, 2);
}

// B is met first in the file and becomes sample 1, although A sorts before it. Its values 1, 3, 5
// come first, then A's 2, 4, each group in file order. The line ",9" has a value but no group and
// is left out.
TEST(CsvCases, GroupsInFileOrderSampleOneFirst) {
  auto s = state_for(Design::two_samples, "y", "g");
  ASSERT_TRUE(read_text("g,y\nB,1\nA,2\nB,3\n,9\nA,4\nB,5\n", *s).ok);
  EXPECT_EQ(s->group_names[0], "B");
  EXPECT_EQ(s->group_names[1], "A");
  EXPECT_EQ(s->n1, 3);
  EXPECT_EQ(s->n2, 2);
  EXPECT_EQ(values(*s), (std::vector<float>{1, 3, 5, 2, 4}));
  EXPECT_EQ(s->left_out, 1);
}

TEST(CsvCases, EveryCaseIsKept) {
  std::string text = "d\n";
  for (int i = 1; i <= 250; ++i) text += std::to_string(i) + "\n";
  auto s = state_for(Design::paired_differences, "d");
  // A bad value after 250 good ones must still fail the read.
  ASSERT_TRUE(read_text(text + "7x\n", *s).error.message == "not a number: \"7x\"");
  auto t = state_for(Design::paired_differences, "d");
  ASSERT_TRUE(read_text(text, *t).ok);
  EXPECT_EQ(t->cases, 250);
  // Fatal on a mismatch, because the next line indexes element 249.
  ASSERT_EQ(t->case_order.size(), 250u);
  EXPECT_EQ(values(*t)[249], 250.0f);
  DecimalDigits room;
  const DecimalNumber last = t->first_values.at(249, room);  // 250 as 25 x 10^1
  // The number is kept with its trailing zero moved into the exponent, so a mantissa of "250"
  // would fail here though it is the same value.
  EXPECT_EQ(last.mantissa, "25");
  EXPECT_EQ(last.exponent, 1);
}

TEST(CsvCases, BadInputNamesItsLineAndColumn) {
  const struct {
    Design design;
    const char* first;
    const char* second;
    std::string text;
    std::int64_t line, column;
    std::string message;
  } cases[] = {
      {Design::paired_columns, "a", "b", "a,b\n1,2\n3,abc\n", 3, 3, "not a number: \"abc\""},
      {Design::paired_columns, "a", "b", "a,b\n1,2\n3,1e309\n", 3, 3,
       "number out of range: \"1e309\""},
      {Design::paired_differences, "d", "", "d\n1\ninf\n", 3, 1, "not a number: \"inf\""},
      {Design::paired_differences, "d", "", "d\n1\n1,5\n", 3, 1,
       "2 fields, where the first line has 1"},
      {Design::paired_columns, "a", "b", "x,a,b\n\"p\nq\",1,x\n", 3, 6, "not a number: \"x\""},
      // A quoted decimal comma in a comma-separated file points to the option.
      {Design::paired_columns, "a", "b", "a,b\n1,2\n3,\"5,1\"\n", 3, 3,
       "not a number: \"5,1\" (with a decimal comma, give --decimal-comma)"},
      {Design::paired_columns, "a", "b", "a,b\n1,2\n3,\"5,x\"\n", 3, 3, "not a number: \"5,x\""},
      {Design::paired_columns, "a", "b", "a,b\n\"1\"2,3\n", 2, 4,
       "text after the closing quote of a field"},
      {Design::paired_columns, "a", "b", "a,b\n1,2\n\"3,4\n5,6\n", 3, 1,
       "a quoted field is not closed"},
      {Design::paired_columns, "a", "c", "a,b\n1,2\n", 1, 1,
       "no column named \"c\"; the columns are 1 \"a\", 2 \"b\""},
      {Design::paired_columns, "1", "x", "1,2\n3,4\n", 1, 1,
       "no column named \"x\": the file has no header line (name a column by its number)"},
      {Design::paired_columns, "1", "3", "1,2\n3,4\n", 1, 1, "no column 3: the file has 2 columns"},
      {Design::paired_columns, "a", "1", "a,b\n1,2\n", 1, 1,
       "the two columns asked for are the same column, \"a\""},
      {Design::paired_differences, "a", "", "a,b,a\n1,2,3\n", 1, 5, "two columns are named \"a\""},
      {Design::two_samples, "y", "g", "y,g\n1,A\n2,B\n3,A\n4,C\n", 5, 3,
       "a third group \"C\" (the groups are \"A\" and \"B\")"},
      // A line end inside a quoted field is shown as "?": the message is one line.
      {Design::two_samples, "y", "g", "y,g\n1,\"A\r\nB\"\n2,B\n3,\"C\nD\"\n", 5, 3,
       "a third group \"C?D\" (the groups are \"A?B\" and \"B\")"},
      {Design::paired_differences, "d", "", "d\n1\n\"2\n3\"\n", 3, 1, "not a number: \"2?3\""},
      // Bytes that only begin like a byte-order mark leave the line end after them.
      {Design::paired_differences, "1", "", "\xEF\n1,2\n", 2, 1,
       "2 fields, where the first line has 1"},
      {Design::paired_differences, "1", "", "\xEF\xBB\r\n1,2\n", 2, 1,
       "2 fields, where the first line has 1"},
      {Design::paired_differences, "d", "", "", 1, 1, "the file holds no records"},
      {Design::paired_differences, "d", "", "\n\n", 1, 1, "the file holds no records"},
  };
  // The checks in this loop do not stop the test, so one run shows every case that differs; the
  // text is printed to tell them apart.
  for (const auto& c : cases) {
    auto s = state_for(c.design, c.first, c.second);
    const auto r = read_text(c.text, *s);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error.message, c.message) << c.text;
    EXPECT_EQ(r.error.line, c.line) << c.text;
    EXPECT_EQ(r.error.column, c.column) << c.text;
  }
}

TEST(CsvCases, RecordLengthIsBounded) {
  auto s = state_for(Design::paired_differences, "d");
  // The sevens alone are one byte over the bound, whether or not the line end is counted. The
  // length comes from max_csv_record but the message below spells the number out, so a change of
  // the constant has to be matched there.
  const auto r = read_text("d\n1\n" + std::string(onecommand::max_csv_record + 1, '7') + "\n", *s);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.line, 3);
  EXPECT_EQ(r.error.message, "a record longer than 1048576 bytes");
}

}  // namespace
}  // namespace kervantis
