// How a one-command mode reads the cases of a CSV file: the header line,
// the columns named by header text or number, missing values and the
// decimal comma.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "onecommand/csv_records.h"
#include "onecommand/input_error.h"
#include "onecommand/input_file.h"

namespace onecommand {

enum class HeaderMode : std::uint8_t { guess, present, absent };

// The words that stand for a missing value unless --missing says otherwise,
// compared without regard to case (so "na", "n/a" and "nan" too). An empty
// field is always missing: it can hold no number.
inline constexpr std::string_view default_missing_words[] = {"NA", "N/A", "#N/A", "NaN"};

// The reading options every mode with CSV input takes.
struct CsvOptions {
  HeaderMode header = HeaderMode::guess;  // --header, --no-header
  bool decimal_comma = false;             // --decimal-comma: in comma-separated files too
  bool missing_given = false;             // --missing LIST replaces the default words
  std::vector<std::string> missing_words;
};

// Whether field stands for a missing value.
bool is_missing(std::string_view field, const CsvOptions& options);

// Whether a comma inside a field is the decimal point: always in tab- and
// semicolon-separated files, in comma-separated ones with --decimal-comma.
bool comma_is_point(char separator, const CsvOptions& options);

// " (with a decimal comma, give --decimal-comma)" for a field that is not a
// number because its comma is not the decimal point (a quoted "5,1" in a
// comma-separated file without --decimal-comma), and "" for any other: the
// end of a "not a number" message.
std::string decimal_comma_hint(std::string_view field, bool comma_is_point);

// Whether the first record is a header: as the options say, or, guessed,
// when one of its fields is neither missing nor a number.
bool first_record_is_header(const CsvRecords& first, const CsvOptions& options);

// The 0-based index of the column that word names in the record read
// (the header line, or the first data line): a header name, else a 1-based
// number. name is the header's text, or "column N". A word that names no
// column is an error that suggests the column meant, where one is near
// (the same name but for case and blanks) or lists the columns by number.
bool find_column(const CsvRecords& records, bool header, std::string_view word, std::size_t& index,
                 std::string& name, InputError& error);

// The CSV file a command names, opened, with its first record read.
struct CsvSource {
  InputFile input;
  std::unique_ptr<CsvRecords> records;
  std::string display_name;  // the name messages give, set even when it cannot be opened
};

// Opens the file a command-line word names ("-" for standard input) and
// reads its first record; false sets error (cannot open, no records, a
// broken first record).
bool open_csv(const std::string& file, CsvSource& source, InputError& error);

// Reads the first record of a file; false sets error, "the file holds no
// records" for a file without one.
bool first_record(CsvRecords& records, InputError& error);

// Whether the record read has the fields of the first line; error
// ("3 fields, where the first line has 2") when not.
bool fields_as_first(const CsvRecords& records, std::size_t fields, InputError& error);

// The largest whole count a field may hold: every count to it is exact in a
// double.
inline constexpr std::int64_t max_whole_count = std::int64_t{1} << 53;

// A field of the record read as a whole count from 0 to 2^53, from its
// decimal text exactly (3.0000000000000001 is not one, though its double
// is), or an error placed at the field.
bool whole_count(const CsvRecords& records, std::size_t field, bool comma_is_point,
                 std::int64_t& count, InputError& error);

// The values of some columns of a CSV file, case by case: the texts of the
// named columns of every record without a missing value in them.
struct RawColumns {
  std::string display_name;
  std::vector<std::string> names;                // as the header names them, or "column N"
  std::vector<std::vector<std::string>> values;  // per column
  std::vector<std::int64_t> record_lines;
  std::int64_t left_out = 0;  // cases with a missing value
};

// The distinct values of a column in the order of first appearance, and the
// 1-based level of each case.
std::vector<std::string> levels_of(const std::vector<std::string>& values,
                                   std::vector<std::int32_t>& level);

}  // namespace onecommand
