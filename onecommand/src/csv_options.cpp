// Missing values, the decimal comma and the header line of a CSV file.
#include <algorithm>
#include <cctype>

#include "onecommand/csv_input.h"
#include "onecommand/decimal.h"

namespace onecommand {
namespace {

// Interprets fields that CsvRecords has already split: a field is tested for a missing value, then
// as a number under the decimal comma rule, and the header guess combines both tests. The options
// passed in steer all of it and are never changed here.
bool same_but_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool is_missing(std::string_view field, const CsvOptions& options) {
  if (field.empty()) return true;
  if (options.missing_given) {
    // A given list replaces the default words entirely: with only "-" given, "NA" no longer counts
    // as missing, though an empty field still does.
    return std::any_of(options.missing_words.begin(), options.missing_words.end(),
                       [field](const std::string& word) { return same_but_case(field, word); });
  }
  return std::any_of(std::begin(default_missing_words), std::end(default_missing_words),
                     [field](std::string_view word) { return same_but_case(field, word); });
}

bool comma_is_point(char separator, const CsvOptions& options) {
  return separator != ',' || options.decimal_comma;
}

bool first_record_is_header(const CsvRecords& first, const CsvOptions& options) {
  if (options.header != HeaderMode::guess) return options.header == HeaderMode::present;
  const bool comma = comma_is_point(first.separator(), options);
  for (std::size_t i = 0; i < first.fields(); ++i) {
    // A missing field proves nothing either way: "NA,3" is taken as data, "NA,dose" as a header.
    if (!is_missing(first.field(i), options) && !is_number(first.field(i), comma)) return true;
  }
  return false;
}

}  // namespace onecommand
