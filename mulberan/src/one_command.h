// MULBERAN in one command: each analysis of the menu named by a first word
// ("normal", "t", "chisq", "f", "table", "mantel-haenszel", "mcnemar",
// "correlation", "bartholomew"), in double precision, with the dialogue's
// lines as text, or JSON, or CSV. Internal to the program's library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "onecommand/command_line.h"
#include "onecommand/csv_input.h"
#include "onecommand/csv_records.h"
#include "onecommand/input_error.h"
#include "onecommand/input_file.h"
#include "onecommand/json_writer.h"

namespace mulberan::one_command {

using onecommand::CsvSource;
using onecommand::fields_as_first;
using onecommand::InputError;
using onecommand::levels_of;
using onecommand::OutputFormat;
using onecommand::RawColumns;
using onecommand::whole_count;

// The command line of one analysis: the shared options, the analysis's own
// (in the order given) and the operands.
struct Command {
  std::string analysis;  // the first word
  onecommand::CommonOptions common;
  std::vector<std::pair<std::string, std::string>> own;
  std::vector<std::string> operands;

  // The value of an own option, or nullptr when it was not given.
  const std::string* value(std::string_view name) const;
};

// What an analysis gives: its result in the format asked for and the
// problems it could not handle (one line each, without the program's name).
struct Outcome {
  std::string result;
  std::vector<std::string> problems;
};

// Bad input in a file, reported as "file:line:column: message" (status 2);
// or data that pass --max-memory, reported so at the line where they do,
// with status 1: a problem the run cannot handle, as running out of memory
// is.
struct FileFault {
  std::string display_name;
  InputError error;
  bool beyond_memory = false;
};

// What an analysis run ends in: misuse (message), a fault in its input file,
// or an outcome.
struct Run {
  enum class Kind : std::uint8_t { outcome, misuse, file_fault } kind = Kind::outcome;
  std::string message;
  FileFault fault;
  Outcome outcome;
};

// The analyses; each reads its own options from command (the shared ones
// already taken) and makes its whole result.
Run run_distribution(const Command& command);
Run run_table(const Command& command);
Run run_mantel_haenszel(const Command& command);
Run run_mcnemar(const Command& command);
Run run_correlation(const Command& command);
Run run_bartholomew(const Command& command);

// Shorthands for an analysis's ends.
Run misuse(std::string message);
Run file_fault(std::string display_name, InputError error);

// The lines the dialogue writes, through a console that writes to a text.
std::string dialogue_lines(const std::function<void(console::Unit&)>& write);

// A real or a whole number from an own option, or misuse naming it.
bool real_option(const Command& command, std::string_view name, double low, double high,
                 double& value, std::string& message);
bool whole_option(const Command& command, std::string_view name, std::int64_t low,
                  std::int64_t high, std::int64_t& value, std::string& message);

// The one FILE operand, or misuse.
bool one_file(const Command& command, std::string& file, std::string& message);

// The problems of a run as the JSON member "problems".
void problems_json(onecommand::JsonWriter& json, const std::vector<std::string>& problems);

// The largest count a file or an option may hold (whole_count's), and the
// largest sum of a table's counts (so that every 64-bit total is exact and
// cannot overflow).
inline constexpr std::int64_t max_count = onecommand::max_whole_count;
inline constexpr std::int64_t max_table_total = std::int64_t{1} << 62;

// The d.f. over which every tail and percentile has been checked to 1e-10
// relative against SciPy and 40-digit mpmath values (the tests of
// probability/double_precision.h and of this mode).
inline constexpr double max_t_df = 2147483647.0;  // whole, as the dialogue reads
inline constexpr double max_chisq_df = 1e8;
inline constexpr double min_real_df = 0.01;
inline constexpr double max_f_df = 1e6;

}  // namespace mulberan::one_command

namespace mulberan::one_command {

// Opens the one FILE operand and reads its first record (onecommand's
// open_csv); false sets run to a misuse (no FILE, or more than one) or a
// fault (cannot open, no records).
bool open_csv_operand(const Command& command, CsvSource& source, Run& run);

// The records of a CSV file of counts: every line one row of whole counts,
// a header line and a first column of labels allowed (labels: when the
// first data line's first field is neither a number nor missing, or when the
// header is one field shorter than the lines under it).
struct CountRows {
  std::string display_name;
  std::vector<std::string> header;   // empty without a header line
  std::vector<std::string> labels;   // empty without a label column
  std::int32_t columns = 0;          // counts a row
  std::vector<std::int64_t> counts;  // row after row
  std::vector<std::int64_t> row_lines;
};

// Reads the file a command names into rows; width, when not 0, is the number
// of counts every row must hold. False sets the run to a fault or a misuse.
bool read_count_rows(const Command& command, std::int32_t width, CountRows& rows, Run& run);

// The named columns of the file a command names, as texts (onecommand's
// RawColumns); false sets the run to a fault or a misuse.
bool read_raw_columns(const Command& command, std::span<const std::string> words, RawColumns& raw,
                      Run& run);

}  // namespace mulberan::one_command
