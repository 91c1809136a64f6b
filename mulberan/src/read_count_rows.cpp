// read_count_rows: a CSV file of whole counts, one line a row of a table (or
// a stratum, or a group), with a header line and a first column of labels
// allowed, sized to the data within --max-memory.
#include "one_command.h"
#include "onecommand/csv_input.h"
#include "onecommand/decimal.h"
#include "onecommand/input_file.h"
#include "onecommand/memory_budget.h"

namespace mulberan::one_command {

bool read_count_rows(const Command& command, std::int32_t width, CountRows& rows, Run& run) {
  CsvSource source;
  if (!open_csv_operand(command, source, run)) return false;
  rows.display_name = source.display_name;
  onecommand::CsvRecords& records = *source.records;
  InputError error;
  const auto fault = [&]() {
    run = file_fault(rows.display_name, error);
    return false;
  };
  onecommand::CsvRecords::Next next = onecommand::CsvRecords::Next::record;
  const onecommand::CsvOptions& options = command.common.csv;
  const bool comma_is_point = onecommand::comma_is_point(records.separator(), options);
  const bool header = onecommand::first_record_is_header(records, options);
  std::size_t fields = records.fields();
  if (header) {
    for (std::size_t i = 0; i < fields; ++i) rows.header.emplace_back(records.field(i));
    next = records.next(error);
  }
  bool labelled = false;
  bool first = true;
  onecommand::MemoryBudget budget(command.common.max_memory);
  for (; next == onecommand::CsvRecords::Next::record; next = records.next(error)) {
    // A header without a field over the labels (as some programs write it)
    // is one field shorter than the lines under it.
    const bool header_without_corner = first && header && records.fields() == fields + 1;
    if (header_without_corner) fields = records.fields();
    if (!fields_as_first(records, fields, error)) return fault();
    if (first) {
      const std::string_view corner = records.field(0);
      labelled =
          header_without_corner || (fields > 1 && !onecommand::is_number(corner, comma_is_point) &&
                                    !onecommand::is_missing(corner, options));
      rows.columns = static_cast<std::int32_t>(fields - (labelled ? 1 : 0));
      if (width != 0 && rows.columns != width) {
        error = {records.record_line(), 1,
                 std::to_string(rows.columns) + " counts on a line, where " +
                     std::to_string(width) + " are needed"};
        return fault();
      }
      first = false;
    }
    if (!budget.take(fields * sizeof(std::int64_t))) {
      error = {records.record_line(), 1, "the counts need more memory than --max-memory allows"};
      fault();
      run.fault.beyond_memory = true;
      return false;
    }
    if (labelled) rows.labels.emplace_back(records.field(0));
    for (std::size_t i = labelled ? 1 : 0; i < fields; ++i) {
      std::int64_t count = 0;
      if (!whole_count(records, i, comma_is_point, count, error)) return fault();
      rows.counts.push_back(count);
    }
    rows.row_lines.push_back(records.record_line());
  }
  if (next == onecommand::CsvRecords::Next::error) return fault();
  if (rows.row_lines.empty()) {
    error = {records.record_line() + 1, 1, "the file holds a header but no counts"};
    return fault();
  }
  return true;
}

}  // namespace mulberan::one_command
