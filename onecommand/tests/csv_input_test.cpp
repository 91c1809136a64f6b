// Reading CSV input: blank lines of separators, missing words, the header
// guess and its overrides, the decimal comma and the columns' names.
#include "onecommand/csv_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "onecommand/decimal.h"

namespace onecommand {
namespace {

// The records of text, each as its fields joined by "|".
std::vector<std::string> records_of(const std::string& text) {
  // The text goes through a real temporary file because CsvRecords reads from a FILE. The rewind
  // is needed both to start at the first byte and to switch the stream from writing to reading.
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  CsvRecords records(file);
  std::vector<std::string> out;
  InputError error;
  // Anything but a record ends the loop, an error as much as the end of the file, so a failed read
  // shows as a list that is too short.
  while (records.next(error) == CsvRecords::Next::record) {
    std::string joined;
    for (std::size_t i = 0; i < records.fields(); ++i) {
      if (i > 0) joined += '|';
      joined += records.field(i);
    }
    out.push_back(joined);
  }
  std::fclose(file);
  return out;
}

TEST(CsvInput, LinesOfOnlySeparatorsAreBlank) {
  // Lines holding only separators, spaces and tabs give no record at all, not a record of empty
  // fields.
  EXPECT_EQ(records_of("a,b\n,,\n1,2\n ,\t, \n3,4\n"),
            (std::vector<std::string>{"a|b", "1|2", "3|4"}));
  // A blank first line does not decide the separator.
  EXPECT_EQ(records_of(";;\na;b\n1;2\n"), (std::vector<std::string>{"a|b", "1|2"}));
  // A quoted empty field is a field, not a blank line.
  EXPECT_EQ(records_of("a,b\n\"\",\n"), (std::vector<std::string>{"a|b", "|"}));
}

TEST(CsvInput, MissingWords) {
  // With nothing given, the built-in words apply, compared without regard to case.
  const CsvOptions defaults;
  for (const char* word : {"", "NA", "na", "N/A", "n/a", "#N/A", "#n/a", "NaN", "nan", "NAN"}) {
    EXPECT_TRUE(is_missing(word, defaults)) << word;
  }
  // The whole field must match, so NA1 and N are ordinary text. "none" is here because it becomes
  // a missing word only in the user's list below.
  for (const char* word : {"0", "N", "NA1", "-", "none"}) {
    EXPECT_FALSE(is_missing(word, defaults)) << word;
  }
  CsvOptions own;
  // A given list replaces the built-in one and does not add to it: NA is no longer missing. Case
  // is still ignored, as NONE matches "none".
  own.missing_given = true;
  own.missing_words = {"-99", "none"};
  EXPECT_TRUE(is_missing("-99", own));
  EXPECT_TRUE(is_missing("NONE", own));
  EXPECT_TRUE(is_missing("", own));  // an empty field can hold no number
  EXPECT_FALSE(is_missing("NA", own));
}

TEST(CsvInput, HeaderGuessAndOverride) {
  // Reads just the first record and asks about it while the file is still open; the answer is
  // stored so that the file can be closed before returning.
  const auto first = [](const std::string& text, HeaderMode mode) {
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    CsvRecords records(file);
    InputError error;
    records.next(error);
    CsvOptions options;
    options.header = mode;
    const bool header = first_record_is_header(records, options);
    std::fclose(file);
    return header;
  };
  EXPECT_TRUE(first("x;y\n1;2\n", HeaderMode::guess));
  // Two years read as numbers, so the guess takes them for data. A header made of numbers has to
  // be declared, as the next check does.
  EXPECT_FALSE(first("2019;2020\n1;2\n", HeaderMode::guess));
  EXPECT_TRUE(first("2019;2020\n1;2\n", HeaderMode::present));
  EXPECT_FALSE(first("x;y\n1;2\n", HeaderMode::absent));
  EXPECT_FALSE(first("NA;2,5\n1;2\n", HeaderMode::guess));  // a missing value and a decimal comma
}

TEST(CsvInput, DecimalComma) {
  CsvOptions options;
  // A comma that separates fields cannot also be the decimal point by default; with any of the
  // other separators tried here it can. The option turns it on even for comma-separated files.
  EXPECT_FALSE(comma_is_point(',', options));
  EXPECT_TRUE(comma_is_point(';', options));
  EXPECT_TRUE(comma_is_point('\t', options));
  options.decimal_comma = true;
  EXPECT_TRUE(comma_is_point(',', options));
  DecimalNumber number;
  ASSERT_EQ(parse_decimal("10,5", true, number), DecimalStatus::ok);
  EXPECT_EQ(number.value, 10.5);
  // The same text fails once the comma is not the point, so it is not read as 10 with the rest
  // dropped.
  EXPECT_EQ(parse_decimal("10,5", false, number), DecimalStatus::not_a_number);
}

TEST(CsvInput, DoubleValues) {
  DecimalNumber number;
  ASSERT_EQ(parse_decimal("70.99515151515152", false, number), DecimalStatus::ok);
  // Compared exactly, not within a tolerance: the result must be the very double the compiler
  // makes of the same digits.
  EXPECT_EQ(number.value, 70.99515151515152);
  ASSERT_EQ(parse_decimal("1e300", false, number), DecimalStatus::ok);
  EXPECT_EQ(number.value, 1e300);
  // Too large and too small are treated differently: 1e309 is above the largest double, about
  // 1.8e308, and is refused, while -1e-400 is accepted as zero.
  EXPECT_EQ(parse_decimal("1e309", false, number), DecimalStatus::out_of_range);
  ASSERT_EQ(parse_decimal("-1e-400", false, number), DecimalStatus::ok);
  EXPECT_EQ(number.value, 0.0);
  // Needed beside the check for 0.0, because -0.0 == 0.0 holds and would hide a lost sign.
  EXPECT_TRUE(std::signbit(number.value));
}

TEST(CsvInput, ColumnsByNameOrNumber) {
  std::FILE* file = std::tmpfile();
  const std::string text = "id,Before value,after\n1,2,3\n";
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  CsvRecords records(file);
  InputError error;
  // find_column works on the current record, so the header line has to be read first.
  records.next(error);
  std::size_t index = 0;
  std::string name;
  ASSERT_TRUE(find_column(records, true, "after", index, name, error));
  // The index counts from 0, while a column number typed by the user counts from 1: "after" is
  // index 2 but column 3, and "2" below means "Before value".
  EXPECT_EQ(index, 2u);
  ASSERT_TRUE(find_column(records, true, "2", index, name, error));
  EXPECT_EQ(name, "Before value");
  // A name that differs only in case and underscore is not accepted as a match; it only leads to
  // the suggestion in the message.
  EXPECT_FALSE(find_column(records, true, "before_value", index, name, error));
  EXPECT_EQ(error.message,
            "no column named \"before_value\"; did you mean column 2, \"Before value\"?");
  EXPECT_FALSE(find_column(records, true, "4", index, name, error));
  EXPECT_EQ(error.message, "no column 4: the file has 3 columns");
  std::fclose(file);
}

// A file holding text, read from its start.
std::FILE* text_file(const std::string& text) {
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  return file;
}

TEST(CsvInput, FirstRecordAndFieldsAsFirst) {
  InputError error;
  // Both lines are blank, the second being a lone separator, so the file is not empty but still
  // holds no record.
  std::FILE* empty = text_file("\n,\n");
  CsvRecords none(empty);
  EXPECT_FALSE(first_record(none, error));
  EXPECT_EQ(error.line, 1);
  EXPECT_EQ(error.message, "the file holds no records");
  std::fclose(empty);

  std::FILE* file = text_file("a,b\n1\n1,2,3\n4,5\n");
  CsvRecords records(file);
  ASSERT_TRUE(first_record(records, error));
  // Kept in a variable because the next record read replaces the first one, and with it the count.
  const std::size_t fields = records.fields();
  // A row too short and a row too long are both refused, the last one passes. Line numbers count
  // from 1 with the first record included, so these begin at 2.
  const struct {
    std::int64_t line;
    const char* message;  // "" when the record has the first line's fields
  } kRecords[] = {{2, "1 field, where the first line has 2"},
                  {3, "3 fields, where the first line has 2"},
                  {4, ""}};
  for (const auto& r : kRecords) {
    ASSERT_EQ(records.next(error), CsvRecords::Next::record);
    // Cleared in each round, so that the row that passes is seen to leave the message empty and
    // not to carry over the one before.
    error = {};
    EXPECT_EQ(fields_as_first(records, fields, error), *r.message == '\0') << r.line;
    EXPECT_EQ(error.message, r.message) << r.line;
    if (*r.message != '\0') {
      EXPECT_EQ(error.line, r.line);
    }
  }
  std::fclose(file);

  CsvSource source;
  // The folder itself does not exist, so the open fails; the display name must be set even then.
  const std::string missing =
      (std::filesystem::temp_directory_path() / "no-such-folder-of-csv-tests" / "d.csv").string();
  EXPECT_FALSE(open_csv(missing, source, error));
  EXPECT_EQ(source.display_name, missing);
  EXPECT_EQ(error.message, "cannot open: No such file or directory");
}

// A count is judged on its text: 2^53 is the largest, and a text whose
// double is whole is not a whole count unless the text itself is one.
TEST(CsvInput, WholeCounts) {
  // Both 9007199254740993 and 3.0000000000000001 become whole doubles, 2^53 and 3, and pass each
  // test on the value; only exact_whole_count refuses them. The first has 16 digits but is above
  // the limit, the second is left with a power of -16. In 2.50e1 the digits 250 have power 1 - 2 =
  // -1, and dropping the last zero gives 25 with power 0.
  const struct {
    const char* text;
    std::int64_t count;  // -1: refused
  } kFields[] = {{"0", 0},
                 {"9007199254740992", 9007199254740992},
                 {"1e3", 1000},
                 {"2.50e1", 25},
                 {"9007199254740993", -1},
                 {"3.0000000000000001", -1},
                 {"-4", -1},
                 {"1.5", -1},
                 {"NA", -1}};
  std::string line;
  // All the texts become one record, separated by semicolons, so field i is case i.
  for (const auto& f : kFields) line += std::string(line.empty() ? "" : ";") + f.text;
  std::FILE* file = text_file(line + "\n");
  CsvRecords records(file);
  InputError error;
  ASSERT_TRUE(first_record(records, error));
  ASSERT_EQ(records.fields(), std::size(kFields));
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    std::int64_t count = -1;
    // The comma is taken as the decimal point here, and the expected message ends right after the
    // quoted text, with no hint about a decimal comma.
    const bool whole = whole_count(records, i, true, count, error);
    EXPECT_EQ(whole, kFields[i].count >= 0) << kFields[i].text;
    if (whole) {
      EXPECT_EQ(count, kFields[i].count) << kFields[i].text;
    } else {
      EXPECT_EQ(error.message,
                "not a whole count from 0 to 2^53: \"" + std::string(kFields[i].text) + "\"");
    }
  }
  std::fclose(file);
}

TEST(CsvInput, LevelsInTheOrderTheyFirstAppear) {
  std::vector<std::int32_t> level;
  // The levels are not sorted: b comes first because it is met first. The codes count from 1, so
  // b, a, b, c, a gives 1, 2, 1, 3, 2, and code k belongs to the name at index k - 1.
  EXPECT_EQ(levels_of({"b", "a", "b", "c", "a"}, level), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(level, (std::vector<std::int32_t>{1, 2, 1, 3, 2}));
}

}  // namespace
}  // namespace onecommand
