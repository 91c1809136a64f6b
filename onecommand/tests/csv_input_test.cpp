// Reading CSV input: blank lines of separators, missing words, the header
// guess and its overrides, the decimal comma and the columns' names.
#include "onecommand/csv_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "onecommand/decimal.h"

namespace onecommand {
namespace {

// The records of text, each as its fields joined by "|".
std::vector<std::string> records_of(const std::string& text) {
  // CsvRecords reads from a FILE, so the text goes through a temporary one, which is deleted when
  // closed. The rewind is needed to switch from writing to reading as well as to return to the
  // start.
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  CsvRecords records(file);
  std::vector<std::string> out;
  InputError error;
  // Any result but record ends the loop, so an input error would show as records missing from the
  // list.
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
  // The blank lines have three fields where the records have two, and blanks or tabs between the
  // separators do not make them records.
  EXPECT_EQ(records_of("a,b\n,,\n1,2\n ,\t, \n3,4\n"),
            (std::vector<std::string>{"a|b", "1|2", "3|4"}));
  // A blank first line does not decide the separator.
  EXPECT_EQ(records_of(";;\na;b\n1;2\n"), (std::vector<std::string>{"a|b", "1|2"}));
  // A quoted empty field is a field, not a blank line.
  EXPECT_EQ(records_of("a,b\n\"\",\n"), (std::vector<std::string>{"a|b", "|"}));
}

TEST(CsvInput, MissingWords) {
  const CsvOptions defaults;
  for (const char* word : {"", "NA", "na", "N/A", "n/a", "#N/A", "#n/a", "NaN", "nan", "NAN"}) {
    EXPECT_TRUE(is_missing(word, defaults)) << word;
  }
  for (const char* word : {"0", "N", "NA1", "-", "none"}) {
    EXPECT_FALSE(is_missing(word, defaults)) << word;
  }
  CsvOptions own;
  // With this set, the given words replace the built-in ones: "NA" is then an ordinary field,
  // while "NONE" still matches "none" because case is ignored.
  own.missing_given = true;
  own.missing_words = {"-99", "none"};
  EXPECT_TRUE(is_missing("-99", own));
  EXPECT_TRUE(is_missing("NONE", own));
  EXPECT_TRUE(is_missing("", own));  // an empty field can hold no number
  EXPECT_FALSE(is_missing("NA", own));
}

TEST(CsvInput, HeaderGuessAndOverride) {
  const auto first = [](const std::string& text, HeaderMode mode) {
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    CsvRecords records(file);
    InputError error;
    // The first record must be read before the guess, which looks at the record that records
    // holds.
    records.next(error);
    CsvOptions options;
    options.header = mode;
    const bool header = first_record_is_header(records, options);
    std::fclose(file);
    return header;
  };
  EXPECT_TRUE(first("x;y\n1;2\n", HeaderMode::guess));
  // Fields that are all numbers are taken for data, even if they look like years; the next check
  // shows the explicit mode overruling that.
  EXPECT_FALSE(first("2019;2020\n1;2\n", HeaderMode::guess));
  EXPECT_TRUE(first("2019;2020\n1;2\n", HeaderMode::present));
  EXPECT_FALSE(first("x;y\n1;2\n", HeaderMode::absent));
  EXPECT_FALSE(first("NA;2,5\n1;2\n", HeaderMode::guess));  // a missing value and a decimal comma
}

TEST(CsvInput, DecimalComma) {
  CsvOptions options;
  // Where the comma separates fields it is no decimal point unless the option says so; with a
  // semicolon or tab it is free to be one.
  EXPECT_FALSE(comma_is_point(',', options));
  EXPECT_TRUE(comma_is_point(';', options));
  EXPECT_TRUE(comma_is_point('\t', options));
  options.decimal_comma = true;
  EXPECT_TRUE(comma_is_point(',', options));
  DecimalNumber number;
  // The text is rewritten as "10.5e0" before conversion. Without the comma rule, reading stops at
  // the comma, which starts no exponent, so the field is refused.
  ASSERT_EQ(parse_decimal("10,5", true, number), DecimalStatus::ok);
  EXPECT_EQ(number.value, 10.5);
  EXPECT_EQ(parse_decimal("10,5", false, number), DecimalStatus::not_a_number);
}

TEST(CsvInput, DoubleValues) {
  DecimalNumber number;
  ASSERT_EQ(parse_decimal("70.99515151515152", false, number), DecimalStatus::ok);
  // Exact equality is right here, since the parser and the compiler's literal both round to the
  // nearest double.
  EXPECT_EQ(number.value, 70.99515151515152);
  ASSERT_EQ(parse_decimal("1e300", false, number), DecimalStatus::ok);
  EXPECT_EQ(number.value, 1e300);
  // Conversion reports both this and "-1e-400" as out of range. The first nonzero digit's place
  // plus the exponent tells them apart: 0 + 309 is too large, 0 - 400 becomes zero.
  EXPECT_EQ(parse_decimal("1e309", false, number), DecimalStatus::out_of_range);
  ASSERT_EQ(parse_decimal("-1e-400", false, number), DecimalStatus::ok);
  EXPECT_EQ(number.value, 0.0);
  // -0.0 equals 0.0, so the kept sign needs a check of its own.
  EXPECT_TRUE(std::signbit(number.value));
}

TEST(CsvInput, ColumnsByNameOrNumber) {
  std::FILE* file = std::tmpfile();
  const std::string text = "id,Before value,after\n1,2,3\n";
  std::fwrite(text.data(), 1, text.size(), file);
  std::rewind(file);
  CsvRecords records(file);
  InputError error;
  // The names come from the header, so that record has to be current before a column is looked up.
  records.next(error);
  std::size_t index = 0;
  std::string name;
  ASSERT_TRUE(find_column(records, true, "after", index, name, error));
  EXPECT_EQ(index, 2u);
  // Columns are numbered from 1 for the user and from 0 in index: "2" means the second field,
  // while "after" gave index 2.
  ASSERT_TRUE(find_column(records, true, "2", index, name, error));
  EXPECT_EQ(name, "Before value");
  // A near match is refused and merely suggested, so a mistyped name cannot select a column by
  // itself.
  EXPECT_FALSE(find_column(records, true, "before_value", index, name, error));
  EXPECT_EQ(error.message,
            "no column named \"before_value\"; did you mean column 2, \"Before value\"?");
  EXPECT_FALSE(find_column(records, true, "4", index, name, error));
  EXPECT_EQ(error.message, "no column 4: the file has 3 columns");
  std::fclose(file);
}

}  // namespace
}  // namespace onecommand
