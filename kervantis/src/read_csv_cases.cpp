// read_csv_cases: the cases of a CSV file for the batch tests: the header
// line, the columns named by header or number, missing values, the two
// groups, and the decimal places of the values kept.
#include <algorithm>
#include <string>

#include "kervantis/batch.h"

namespace kervantis {
namespace {

bool is_missing(std::string_view field) { return field.empty() || field == "NA"; }

bool is_number(std::string_view field, bool comma_is_point) {
  DecimalNumber ignored;
  return parse_decimal(field, comma_is_point, ignored) == DecimalStatus::ok;
}

// A field as it appears in a message: quoted, cut when it is long, and on
// one line: a line end or other control character of a quoted field becomes
// "?", so that the message stays the one line "file:line:column: message".
std::string shown(std::string_view field) {
  constexpr std::size_t longest_shown = 40;
  std::string text = "\"";
  for (char c : field.substr(0, longest_shown)) {
    text.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
  }
  if (field.size() > longest_shown) text.append("...");
  text.push_back('"');
  return text;
}

bool all_digits(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The 0-based index of the column a word names: a header name, else a
// 1-based number.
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
           header ? "no column named " + shown(word)
                  : "no column named " + shown(word) + ": the file has no header line"};
  return false;
}

}  // namespace

bool read_csv_cases(std::FILE* file, BatchState& state, InputError& error) {
  const BatchRequest& request = state.request;
  CsvRecords records(file);
  CsvRecords::Next next = records.next(error);
  if (next == CsvRecords::Next::error) return false;
  if (next == CsvRecords::Next::end) {
    error = {1, 1, "the file holds no records"};
    return false;
  }
  // A decimal comma only where the comma is not the separator.
  const bool comma_is_point = records.separator() != ',';

  // The first record is a header when one of its fields is not a number.
  bool header = false;
  for (std::size_t i = 0; i < records.fields(); ++i) {
    if (!is_missing(records.field(i)) && !is_number(records.field(i), comma_is_point)) {
      header = true;
    }
  }
  const std::size_t field_count = records.fields();

  const bool two_columns = request.design != Design::paired_differences;
  std::size_t used[2] = {0, 0};
  if (!find_column(records, header, request.first_column, used[0], state.column_names[0], error)) {
    return false;
  }
  if (two_columns) {
    if (!find_column(records, header, request.second_column, used[1], state.column_names[1],
                     error)) {
      return false;
    }
    if (used[1] == used[0]) {
      error = {records.record_line(), 1,
               "the two columns asked for are the same column, " + shown(state.column_names[0])};
      return false;
    }
  }
  const bool paired_columns = request.design == Design::paired_columns;
  const bool grouped = request.design == Design::two_samples;

  RunState& run = state.run;
  std::int32_t kept = 0;
  if (header) next = records.next(error);
  for (; next == CsvRecords::Next::record; next = records.next(error)) {
    if (records.fields() != field_count) {
      error = {records.record_line(), 1,
               std::to_string(records.fields()) + (records.fields() == 1 ? " field" : " fields") +
                   ", where the first line has " + std::to_string(field_count)};
      return false;
    }
    const std::string_view first = records.field(used[0]);
    const std::string_view second = two_columns ? records.field(used[1]) : std::string_view();
    if (is_missing(first) || (two_columns && is_missing(second))) {
      ++state.left_out;
      continue;
    }
    DecimalNumber a;
    DecimalNumber b;  // the number 0 unless a second value column is used
    b.mantissa = "0";
    const std::size_t numbers = paired_columns ? 2 : 1;
    for (std::size_t k = 0; k < numbers; ++k) {
      const std::string_view text = k == 0 ? first : second;
      const DecimalStatus status = parse_decimal(text, comma_is_point, k == 0 ? a : b);
      if (status != DecimalStatus::ok) {
        error = {
            records.line_of(used[k]), records.column_of(used[k]),
            (status == DecimalStatus::out_of_range ? "number out of range: " : "not a number: ") +
                shown(text)};
        return false;
      }
    }
    std::int32_t group = 1;
    if (grouped) {
      if (state.groups == 0) {
        state.group_names[0] = std::string(second);
        state.groups = 1;
      } else if (second != state.group_names[0]) {
        if (state.groups == 1) {
          state.group_names[1] = std::string(second);
          state.groups = 2;
        } else if (second != state.group_names[1]) {
          error = {records.line_of(used[1]), records.column_of(used[1]),
                   "a third group " + shown(second) + " (the groups are " +
                       shown(state.group_names[0]) + " and " + shown(state.group_names[1]) + ")"};
          return false;
        }
      }
      group = second == state.group_names[0] ? 1 : 2;
    }
    ++state.cases;
    if (kept == max_observations) continue;  // counted, not kept
    ++kept;
    run.observations(kept) = paired_columns ? a.value - b.value : a.value;
    run.group_codes(kept) = static_cast<float>(group);
    state.places = std::max(state.places, difference_places(a, b));
  }
  if (next == CsvRecords::Next::error) return false;

  // Sample 1 first, then sample 2, each in file order.
  run.n = kept;
  run.problem_kind = grouped ? two_samples : paired_data;
  if (grouped) {
    run.n1 = 0;
    for (std::int32_t i = 1; i <= kept; ++i) {
      if (run.group_codes(i) == 1.0f) run.work_scores(++run.n1) = run.observations(i);
    }
    std::int32_t at = run.n1;
    for (std::int32_t i = 1; i <= kept; ++i) {
      if (run.group_codes(i) == 2.0f) run.work_scores(++at) = run.observations(i);
    }
    run.n2 = kept - run.n1;
    for (std::int32_t i = 1; i <= kept; ++i) run.observations(i) = run.work_scores(i);
  }
  return true;
}

}  // namespace kervantis
