// read_raw_columns: the named columns of a CSV file of cases, as texts, the
// cases with a missing value in one of them left out and counted.
#include "one_command.h"
#include "onecommand/csv_input.h"
#include "onecommand/input_file.h"
#include "onecommand/memory_budget.h"

namespace mulberan::one_command {

// Reads a CSV file once and keeps, for each column asked for, the texts of the cases that are
// complete in those columns. The words are first resolved to distinct column positions on the
// first record; then each record is checked for its number of fields, tested for missing values,
// charged to the memory budget and stored. names and values follow the order of words, and the
// value lists and record_lines grow together, so one index means one case in each of them. On
// failure run holds the fault to return, and raw may be partly filled.
bool read_raw_columns(const Command& command, std::span<const std::string> words, RawColumns& raw,
                      Run& run) {
  CsvSource source;
  if (!open_csv_operand(command, source, run)) return false;
  raw.display_name = source.display_name;
  onecommand::CsvRecords& records = *source.records;
  InputError error;
  const auto fault = [&]() {
    run = file_fault(raw.display_name, error);
    return false;
  };
  onecommand::CsvRecords::Next next = onecommand::CsvRecords::Next::record;
  const onecommand::CsvOptions& options = command.common.csv;
  const bool header = onecommand::first_record_is_header(records, options);
  std::vector<std::size_t> used(words.size());
  raw.names.resize(words.size());
  raw.values.resize(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (!onecommand::find_column(records, header, words[k], used[k], raw.names[k], error)) {
      return fault();
    }
    // Comparing positions and not words also catches one column asked for in two ways.
    for (std::size_t m = 0; m < k; ++m) {
      if (used[m] == used[k]) {
        error = {
            records.record_line(), 1,
            "two of the columns asked for are the same column, " + onecommand::shown(raw.names[k])};
        return fault();
      }
    }
  }
  const std::size_t fields = records.fields();
  onecommand::MemoryBudget budget(command.common.max_memory);
  if (header) next = records.next(error);
  for (; next == onecommand::CsvRecords::Next::record; next = records.next(error)) {
    if (!fields_as_first(records, fields, error)) return fault();
    bool missing = false;
    for (const std::size_t i : used)
      missing = missing || onecommand::is_missing(records.field(i), options);
    // Only the columns asked for count here: a gap in another column does not cost the case.
    if (missing) {
      ++raw.left_out;
      continue;
    }
    bool fits = true;
    for (std::size_t k = 0; k < used.size(); ++k) {
      raw.values[k].emplace_back(records.field(used[k]));
      // take stands before fits, so the short circuit cannot skip it and each field is charged
      // even after one has failed.
      fits = budget.take(sizeof(std::string) + records.field(used[k]).size()) && fits;
    }
    if (!fits) {
      error = {records.record_line(), 1, "the cases need more memory than --max-memory allows"};
      fault();
      run.fault.beyond_memory = true;
      return false;
    }
    raw.record_lines.push_back(records.record_line());
  }
  if (next == onecommand::CsvRecords::Next::error) return fault();
  return true;
}

}  // namespace mulberan::one_command
