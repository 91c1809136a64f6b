// How a one-command mode reads the cases of a CSV file: the header line,
// the columns named by header text or number, missing values and the
// decimal comma.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "onecommand/csv_records.h"
#include "onecommand/input_error.h"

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

}  // namespace onecommand
