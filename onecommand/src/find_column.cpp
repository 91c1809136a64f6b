// find_column: the column a command-line word names, by header text or by
// number, with a suggestion when it names none.
#include <algorithm>
#include <cctype>
#include <string>

#include "onecommand/csv_input.h"

namespace onecommand {
namespace {

bool all_digits(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name folded for a near match: lower case, blanks and underscores out.
std::string folded(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '_' || c == '\t') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

// What to say after "no column named ...": the near name's number, or the
// header's names by number (the first few).
std::string suggestion(const CsvRecords& records, std::string_view word) {
  const std::string want = folded(word);
  for (std::size_t i = 0; i < records.fields(); ++i) {
    if (!want.empty() && folded(records.field(i)) == want) {
      return "; did you mean column " + std::to_string(i + 1) + ", " + shown(records.field(i)) +
             "?";
    }
  }
  constexpr std::size_t listed = 8;
  std::string text = "; the columns are";
  for (std::size_t i = 0; i < std::min(records.fields(), listed); ++i) {
    text += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " " + shown(records.field(i));
  }
  if (records.fields() > listed) text += ", ...";
  return text;
}

}  // namespace

bool find_column(const CsvRecords& records, bool header, std::string_view word, std::size_t& index,
                 std::string& name, InputError& error) {
  if (header) {
    bool found = false;
    for (std::size_t i = 0; i < records.fields(); ++i) {
      if (records.field(i) != word) continue;
      if (found) {
        error = {records.line_of(i), records.column_of(i), "two columns are named " + shown(word)};
        return false;
      }
      found = true;
      index = i;
    }
    if (found) {
      name = std::string(word);
      return true;
    }
  }
  if (all_digits(word) && word.size() < 10) {
    const std::size_t number = std::stoul(std::string(word));
    if (number >= 1 && number <= records.fields()) {
      index = number - 1;
      name = header ? std::string(records.field(index)) : "column " + std::string(word);
      if (name.empty()) name = "column " + std::string(word);
      return true;
    }
    error = {records.record_line(), 1,
             "no column " + std::string(word) + ": the file has " +
                 std::to_string(records.fields()) +
                 (records.fields() == 1 ? " column" : " columns")};
    return false;
  }
  error = {records.record_line(), 1,
           header ? "no column named " + shown(word) + suggestion(records, word)
                  : "no column named " + shown(word) +
                        ": the file has no header line (name a column by its number)"};
  return false;
}

}  // namespace onecommand
