// KERVANTIS in one command: the exact tests of a CSV file, without the
// dialogue, for scripts and pipelines. The data are read from the file, scaled
// to whole numbers the dialogue's way, tested with the same exact-test
// functions, and written as the dialogue's lines, as JSON or as CSV.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kervantis/kervantis.h"
#include "onecommand/command_line.h"
#include "onecommand/csv_records.h"
#include "onecommand/decimal.h"
#include "onecommand/input_error.h"

namespace kervantis {

// The shared pieces of every one-command mode, by the names this one uses.
using onecommand::CommonOptions;
using onecommand::CsvRecords;
using onecommand::decimal_text;
using onecommand::DecimalNumber;
using onecommand::DecimalStatus;
using onecommand::InputError;
using onecommand::number_text;
using onecommand::OutputFormat;
using onecommand::parse_decimal;

// The powers of 10 a command line may ask for: 10^38 is the largest finite
// single-precision power, and at 10^-38 every value the file can hold rounds
// to 0 or a few units.
inline constexpr std::int32_t lowest_power = -38;
inline constexpr std::int32_t highest_power = 38;

// The largest number of decimal places the default power of 10 takes.
inline constexpr std::int32_t max_default_places = 6;

enum class Design : std::uint8_t {
  paired_columns,      // --paired COL1,COL2: differences COL1 - COL2
  paired_differences,  // --paired COL: COL holds the differences
  two_samples,         // --two-sample VALUE_COL --group GROUP_COL
};

// What the command line asks for.
struct BatchRequest {
  Design design = Design::paired_differences;
  std::string first_column;   // COL1, COL, or VALUE_COL: a header name or a 1-based number
  std::string second_column;  // COL2 or GROUP_COL (empty for one column of differences)
  bool power_given = false;
  std::int32_t power = 0;
  CommonOptions common;  // --format, -o, the reading of the CSV file, --max-memory
  std::string file;      // "-" for standard input
};

// Reads the options and the one file word, in any order ("--" ends the
// options). misuse sets message (one line, without the program's name).
onecommand::Parse parse_batch_options(std::span<const std::string> words, BatchRequest& request,
                                      std::string& message);

// The decimal places that make a - b a whole number, worked out exactly from
// the decimal texts (b may be the number 0): the position of the lowest digit
// of the exact difference that is not 0. Capped at max_default_places + 1,
// which stands for "more than max_default_places".
std::int32_t difference_places(const DecimalNumber& a, const DecimalNumber& b);

// Everything a batch run owns, made once at its entry and lent by reference.
struct BatchState {
  BatchRequest request;
  std::string display_name;     // the file's name, "<stdin>" for standard input
  std::string column_names[2];  // as the header names them, or "column N"
  std::string group_names[2];   // two samples: the group values in file order
  std::int32_t groups = 0;      // distinct group values met
  std::int64_t cases = 0;       // complete cases in the file (only 100 are kept)
  std::int64_t left_out = 0;    // cases with a missing value in a used column
  std::int32_t places = 0;      // decimal places of the kept values (capped)

  RunState run;  // observations (sample 1 first), scaled values, work arrays, n, n1, n2

  // The figures, made by make_batch_tests.
  std::int32_t power = 0;
  std::string problems;  // one line each for standard error, "" when none
  bool tests_made = false;
  PairedExactResults paired;
  TwoSampleExactResults two_sample;
  float sign_lower_tail = 0.0f;
  float sign_upper_tail = 0.0f;
  double rank_statistic = 0.0;                 // signed-rank sum, or sample 1's rank sum
  std::int64_t scaled_statistic = 0;           // Pitman: the sum in the whole numbers counted
  bool has_largest_power[2] = {false, false};  // rank test, Pitman test
  std::int32_t largest_power[2] = {0, 0};
  bool t_made = false;   // the t line is written (false: zero variance or no t-test)
  bool t_asked = false;  // the design came far enough for the t-test
  float t = 0.0f;
  std::int32_t df = 0;
  float t_p_value = 0.0f;
};

// The command-line entry: words are the command-line words after the program
// name. Returns the exit status: 0 results, 1 a problem the tests cannot
// handle, 2 bad input (nothing on standard output), 64 a misused command line.
int run_batch(std::span<const std::string> words);

// Reads the cases of the CSV file into state (its request set); false sets
// error.
bool read_csv_cases(std::FILE* file, BatchState& state, InputError& error);

// The tests of the data read: scaling, the exact tests, the t-test, and for
// a test that does not fit the largest power of 10 that would.
void make_batch_tests(BatchState& state);

// The largest power below state.power at which the rank test (which = 0) or
// Pitman's test (which = 1) fits the storage, searched down to lowest_power
// and no further than where every value rounds to 0 (paired data) or to one
// value (two samples); false when there is none.
bool largest_fitting_power(BatchState& state, std::int32_t which, std::int32_t& power);

// One test's figures as the JSON and CSV outputs write them: numbers as
// texts, empty where the figure does not apply ("null" for a power of 10
// that none fits).
struct BatchTestRow {
  std::string test;  // sign, wilcoxon_signed_rank, wilcoxon_mann_whitney, pitman, t
  bool fits = true;  // false: the storage figures in place of the P-value
  std::string statistic, nonzero, t, df;
  std::string lower_count, upper_count, outcomes, lower_tail, upper_tail, p_value;
  std::string need, storage_size, largest_power;
  std::string note;  // why a t-test has no figures
};
std::vector<BatchTestRow> batch_test_rows(const BatchState& state);

// The three outputs. The text output goes through a console over out, and
// returns its exit status for the writing (0, or 2 when the output failed).
int write_batch_text(const BatchState& state, std::ostream& out);
void write_batch_json(const BatchState& state, std::string& out);
void write_batch_csv(const BatchState& state, std::string& out);

}  // namespace kervantis
