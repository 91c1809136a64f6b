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

namespace kervantis {

// The longest record of a CSV file, line ends inside quotes included; a
// longer one is refused, so that no file can make the reading grow without
// bound.
inline constexpr std::size_t max_csv_record = 1024 * 1024;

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

enum class OutputFormat : std::uint8_t { text, json, csv };

// What the command line asks for.
struct BatchRequest {
  Design design = Design::paired_differences;
  std::string first_column;   // COL1, COL, or VALUE_COL: a header name or a 1-based number
  std::string second_column;  // COL2 or GROUP_COL (empty for one column of differences)
  bool power_given = false;
  std::int32_t power = 0;
  OutputFormat format = OutputFormat::text;
  std::string file;  // "-" for standard input
};

enum class OptionsOutcome : std::uint8_t { run, help, misuse };

// Reads the options and the one file word. misuse sets message (one line,
// without the program's name).
OptionsOutcome parse_batch_options(std::span<const std::string> words, BatchRequest& request,
                                   std::string& message);

// Bad input: shown as "file:line:column: message" (line or column 0 left out).
struct InputError {
  std::int64_t line = 0;
  std::int64_t column = 0;
  std::string message;
};

// A number as written in a CSV field: its single-precision value and its
// decimal text, value = +-mantissa (digits, with at most one point) x
// 10^exponent. The mantissa views the field.
struct DecimalNumber {
  float value = 0.0f;
  bool negative = false;
  std::string_view mantissa;
  std::int64_t exponent = 0;
};

enum class DecimalStatus : std::uint8_t { ok, not_a_number, out_of_range };

// A field as a number: optional sign, digits with an optional point (or comma
// when comma_is_point), an optional exponent E or e with optional sign,
// blanks around it allowed; correctly rounded to single precision, as an
// answer is read. Beyond the single-precision range is out_of_range; below
// its smallest number the value is 0.
DecimalStatus parse_decimal(std::string_view field, bool comma_is_point, DecimalNumber& number);

// The decimal places that make a - b a whole number, worked out exactly from
// the decimal texts (b may be the number 0): the position of the lowest digit
// of the exact difference that is not 0. Capped at max_default_places + 1,
// which stands for "more than max_default_places".
std::int32_t difference_places(const DecimalNumber& a, const DecimalNumber& b);

// One record of a CSV file at a time, with the separator (tab, semicolon or
// comma) detected from the first record, quoted fields ("" for a quote, line
// ends inside), LF, CRLF or CR line ends and a UTF-8 byte-order mark.
class CsvRecords {
 public:
  explicit CsvRecords(std::FILE* file);

  enum class Next : std::uint8_t { record, end, error };
  // The next record that is not an empty line; error sets error.
  Next next(InputError& error);

  char separator() const { return separator_; }
  std::size_t fields() const { return starts_.size(); }
  // Field i (0-based): unquoted and, outside quotes, without blanks around it.
  std::string_view field(std::size_t i) const;
  // Where field i begins (its first character, or its opening quote).
  std::int64_t line_of(std::size_t i) const;
  std::int64_t column_of(std::size_t i) const;
  std::int64_t record_line() const { return record_line_; }

 private:
  int get();
  int peek();
  bool read_raw(InputError& error);
  bool split(InputError& error);
  std::int64_t line_at(std::size_t offset) const;
  std::int64_t column_at(std::size_t offset) const;

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t buffer_at_ = 0;
  std::size_t buffer_end_ = 0;
  bool first_ = true;
  char separator_ = ',';
  std::int64_t next_line_ = 1;  // the line the next raw record starts on
  std::int64_t record_line_ = 0;
  std::string raw_;                  // the record as read, line ends inside quotes kept
  std::vector<std::size_t> breaks_;  // offsets in raw_ just after each line end inside it
  std::string cooked_;               // the fields' texts, quotes undone
  std::vector<std::size_t> starts_;  // per field: offset in raw_
  std::vector<std::size_t> begin_;   // per field: its text in cooked_
  std::vector<std::size_t> end_;
};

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

// value x 10^-power as an exact decimal text ("12.5", "-0.03", "4000").
std::string decimal_text(std::int64_t value, std::int32_t power);

// A real as the shortest text that reads back as the same double.
std::string number_text(double value);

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
