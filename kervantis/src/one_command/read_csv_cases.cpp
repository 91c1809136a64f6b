// read_csv_cases: the cases of a CSV file for the tests in one command: the header
// line, the columns named by header or number, missing values, the two
// groups, the decimal texts of the values and their decimal places, the
// bytes they hold counted against --max-memory.
#include <algorithm>
#include <cmath>
#include <string>

#include "kervantis/one_command.h"
#include "onecommand/csv_input.h"

namespace kervantis {
using onecommand::shown;

bool read_csv_cases(CsvRecords& records, OneCommandRun& state, InputError& error) {
  const OneCommandRequest& request = state.request;
  CsvRecords::Next next = CsvRecords::Next::record;
  const onecommand::CsvOptions& options = request.common.csv;
  const bool comma_is_point = onecommand::comma_is_point(records.separator(), options);
  const bool header = onecommand::first_record_is_header(records, options);
  auto is_missing = [&options](std::string_view field) {
    return onecommand::is_missing(field, options);
  };
  const std::size_t field_count = records.fields();

  const bool two_columns = request.design != Design::paired_differences;
  std::size_t used[2] = {0, 0};
  if (!onecommand::find_column(records, header, request.first_column, used[0],
                               state.column_names[0], error)) {
    return false;
  }
  if (two_columns) {
    if (!onecommand::find_column(records, header, request.second_column, used[1],
                                 state.column_names[1], error)) {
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

  // The cases are kept while they and the work lists of the tests fit in
  // --max-memory; past that the file is still read to its end, for its
  // faults and the memory its cases need.
  state.budget = onecommand::MemoryBudget(request.common.max_memory);
  const std::uint64_t case_bytes =
      sizeof(std::uint64_t) * (paired_columns ? 2 : 1) + (grouped ? 1 : 0) + sizeof(std::size_t);
  std::uint64_t taken = 0;
  bool keeping = true;

  if (header) next = records.next(error);
  for (; next == CsvRecords::Next::record; next = records.next(error)) {
    if (!onecommand::fields_as_first(records, field_count, error)) return false;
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
                shown(text) + onecommand::decimal_comma_hint(text, comma_is_point)};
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
    state.places = std::max(state.places, difference_places(a, b));
    if (!keeping) continue;
    state.first_values.add(a);
    if (paired_columns) state.second_values.add(b);
    if (grouped) state.case_groups.push_back(static_cast<std::uint8_t>(group));
    const auto cases = static_cast<std::uint64_t>(state.cases);
    const std::uint64_t held = state.first_values.bytes() + state.second_values.bytes() +
                               state.case_groups.capacity() + cases * sizeof(std::size_t);
    keeping = state.budget.take(held - taken) &&
              state.budget.fits(work_list_bytes(static_cast<std::size_t>(cases)));
    taken = held;
    if (!keeping) {
      state.first_values = DecimalColumn();
      state.second_values = DecimalColumn();
      state.case_groups = std::vector<std::uint8_t>();
    }
  }
  if (next == CsvRecords::Next::error) return false;
  if (!keeping) {
    const auto cases = static_cast<std::size_t>(state.cases);
    state.beyond_memory = true;
    error = {0, 0,
             "the " + std::to_string(cases) + (cases == 1 ? " case needs " : " cases need ") +
                 memory_text(case_bytes * cases + work_list_bytes(cases)) +
                 " of memory, more than --max-memory " + memory_text(request.common.max_memory)};
    return false;
  }

  // The cases in the order the tests take them: sample 1 first, then
  // sample 2, each in file order.
  state.paired = !grouped;
  const auto cases = static_cast<std::size_t>(state.cases);
  state.case_order.reserve(cases);
  for (std::uint8_t g = 1; g <= (grouped ? 2 : 1); ++g) {
    for (std::size_t i = 0; i < cases; ++i) {
      if (!grouped || state.case_groups[i] == g) state.case_order.push_back(i);
    }
    if (g == 1) state.n1 = static_cast<std::int64_t>(state.case_order.size());
  }
  state.n2 = state.cases - state.n1;
  return true;
}

}  // namespace kervantis
