// KERVANTIS in one command: the exact tests of a CSV file, without the
// dialogue, for scripts and pipelines, on data of any size. The values are
// read with their decimal texts, scaled to whole numbers exactly, tested by
// the dialogue's exact-test engine in double precision with tables sized to
// the problem (within --max-memory), and written as the dialogue's lines, as
// JSON or as CSV.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kervantis/estimates.h"
#include "kervantis/exact_tests.h"
#include "onecommand/command_line.h"
#include "onecommand/csv_records.h"
#include "onecommand/deadline.h"
#include "onecommand/decimal.h"
#include "onecommand/input_error.h"
#include "onecommand/memory_budget.h"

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
struct OneCommandRequest {
  Design design = Design::paired_differences;
  std::string first_column;   // COL1, COL, or VALUE_COL: a header name or a 1-based number
  std::string second_column;  // COL2 or GROUP_COL (empty for one column of differences)
  bool power_given = false;
  std::int32_t power = 0;
  // The two-sided P-value: twice the smaller tail, at most 1 (the dialogue's),
  // or P(|T - E T| >= |t - E T|) (distance), which differs only where the
  // distribution is not symmetric (two samples).
  bool two_sided_distance = false;
  CommonOptions common;  // --format, -o, the reading of the CSV file, --max-memory
  std::string file;      // "-" for standard input
};

// Reads the options and the one file word, in any order ("--" ends the
// options). misuse sets message (one line, without the program's name).
onecommand::Parse parse_one_command_options(std::span<const std::string> words,
                                            OneCommandRequest& request, std::string& message);

// The decimal places that make a - b a whole number, worked out exactly from
// the decimal texts (b may be the number 0): the position of the lowest digit
// of the exact difference that is not 0. Capped at max_default_places + 1,
// which stands for "more than max_default_places".
std::int32_t difference_places(const DecimalNumber& a, const DecimalNumber& b);

// The whole numbers of a run in one command are held in 64 bits; a value
// that scales beyond 2^62 counts as 2^62 (with its sign), so that sums of
// two never overflow. No table could hold a distribution over such numbers.
inline constexpr std::int64_t whole_limit = std::int64_t{1} << 62;

// round((a - b) x 10^k) half away from 0, from the decimal texts exactly
// (b may be the number 0), at most whole_limit in magnitude.
std::int64_t scaled_difference(const DecimalNumber& a, const DecimalNumber& b, std::int32_t k);

// Room for the digits of a kept value's mantissa, lent to DecimalColumn::at.
struct DecimalDigits {
  char text[24];
};

// The values of one column of the cases kept, each as its exact decimal,
// in 8 bytes: a sign, a mantissa of up to 55 bits and an exponent of 10 in
// -127..127, the trailing zeros of the mantissa moved into the exponent.
// A value of more digits, or beyond that exponent, is kept apart with its
// digits as a text. The values lie in blocks of 64 KiB, so that a growing
// column never holds two copies of itself.
class DecimalColumn {
 public:
  void add(const DecimalNumber& number);
  std::size_t size() const { return size_; }
  // Value i (0-based) as an exact decimal equal to the text read: its
  // mantissa (digits only) views room, or the column's copy of a long one.
  DecimalNumber at(std::size_t i, DecimalDigits& room) const;
  // Value i as parse_decimal gives it for the text read, bit for bit.
  double value(std::size_t i) const;
  // The bytes its values take, 8 each and the digits of those kept apart,
  // and the bytes it holds: those and the rest of the block being filled.
  std::uint64_t bytes() const { return size_ * sizeof(std::uint64_t) + apart_bytes_; }
  std::uint64_t held_bytes() const {
    return blocks_.size() * block_values * sizeof(std::uint64_t) + apart_bytes_ +
           blocks_.capacity() * sizeof(blocks_[0]) +
           (apart_.capacity() - apart_.size()) * sizeof(Apart);
  }

 private:
  static constexpr std::size_t block_values = 8192;
  struct Apart {
    std::string digits;
    std::int64_t exponent = 0;
    bool negative = false;
    double value = 0.0;
  };
  std::uint64_t word(std::size_t i) const { return blocks_[i / block_values][i % block_values]; }

  std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
  std::vector<Apart> apart_;
  std::size_t size_ = 0;
  std::uint64_t apart_bytes_ = 0;  // those kept apart: each entry and its digits
};

// Doubled mid-ranks of the magnitudes of values (2 below + equal + 1, below
// counting the smaller magnitudes and equal the tied ones), signed as the
// values, in ranks; order takes values.size() positions for the sort. The
// ranks are halved when every one is even. Returns the scale of the ranks
// over plain mid-ranks: 2 when they stay doubled, else 1.
std::int64_t signed_mid_ranks(std::span<const std::int64_t> values, std::span<std::int64_t> ranks,
                              std::span<std::size_t> order);

// The counts of the exact tests of a run, one table lent to each test in
// turn. A table of 256 KiB or more is mapped fresh from the system, in pages
// of 2 MiB where the system has them, which spares the fault of every 4 KiB
// page as the counting first touches it; the pages come cleared, so a test
// that wants its counts 0 from the start has cleared only what an earlier
// test was lent.
inline constexpr std::uint64_t count_table_large_page = std::uint64_t{2} << 20;
// The most a table holds beyond its counts: the rest of its last large page.
inline constexpr std::uint64_t count_table_slack = count_table_large_page;
class CountTable {
 public:
  CountTable() = default;
  CountTable(const CountTable&) = delete;
  CountTable& operator=(const CountTable&) = delete;
  ~CountTable();

  // The first elements of the table, made larger when it is too small (the
  // old one goes before the new one comes; std::bad_alloc when the system
  // gives no such table); with cleared, every one 0, else as they come.
  std::span<double> lend(std::size_t elements, bool cleared);
  // The table given back to the system, once its counts are read: the
  // estimates' tables that follow then have --max-memory to themselves.
  void give_back() { release(); }

 private:
  void release();

  double* data_ = nullptr;
  std::size_t capacity_ = 0;  // elements held
  std::size_t lent_ = 0;      // elements lent so far, which may not be 0
  std::size_t bytes_ = 0;
  bool mapped_ = false;  // mapped from the system, else from the heap
};

// The tests a run reports, in the order of the dialogue's lines.
enum class TestKind : std::uint8_t {
  sign,
  wilcoxon_signed_rank,
  wilcoxon_mann_whitney,
  pitman,
  t,
};

// The test's key in the JSON and CSV outputs ("wilcoxon_signed_rank"), and
// its name in a problem line ("Wilcoxon signed-rank test").
std::string_view test_key(TestKind kind);
std::string_view test_title(TestKind kind);

// One exact test of a run in one command, in double precision.
struct OneCommandExactTest {
  TestKind kind = TestKind::pitman;
  // fits false: the table would need more than --max-memory, no figures.
  ExactTest<double> result;
  std::uint64_t memory = 0;  // bytes its table needs
  // The plain statistic: the rank sum in plain mid-ranks (30.5 when ranks
  // tie), or Pitman's sum of the values rounded at 10^-power, held as that
  // sum in whole numbers (pitman_sum) for an exact text.
  double rank_statistic = 0.0;
  bool pitman_sum_known = false;  // false: the sum passes 64 bits
  std::int64_t pitman_sum = 0;
  bool not_given = false;          // within --max-memory, but the system gave no table
  bool beyond_whole = false;       // a whole number passes whole_limit: not counted
  bool has_largest_power = false;  // when it does not fit: the largest power that would
  std::int32_t largest_power = 0;
  TestEstimate estimate;  // the estimate and the test inverted
  // --two-sided distance, two samples: P(|T - E T| >= |t - E T|) from the
  // counts of both sides (known false: the other side's table did not fit).
  bool distance_known = false;
  double distance_p = 0.0;
};

// Everything a run in one command owns, made once at its entry and lent by reference.
struct OneCommandRun {
  OneCommandRequest request;
  std::string display_name;     // the file's name, "<stdin>" for standard input
  std::string column_names[2];  // as the header names them, or "column N"
  std::string group_names[2];   // two samples: the group values in file order
  std::int32_t groups = 0;      // distinct group values met
  std::int64_t cases = 0;       // complete cases in the file, all kept
  std::int64_t left_out = 0;    // cases with a missing value in a used column
  std::int32_t places = 0;      // decimal places of the values (capped)
  // The bytes the run holds, against --max-memory; beyond_memory: the cases
  // and their work lists would pass it, and are not kept.
  onecommand::MemoryBudget budget;
  bool beyond_memory = false;

  // The cases, in file order: the value (or COL1) and COL2 of paired
  // columns; the group of each case (1 or 2) for two samples.
  DecimalColumn first_values;
  DecimalColumn second_values;
  std::vector<std::uint8_t> case_groups;
  bool paired = true;
  std::int64_t n1 = 0;  // two samples: the sizes of the two groups
  std::int64_t n2 = 0;

  // Work lists, sized to the cases once: the values (differences) in double
  // and their whole numbers at a power, sample 1 first; scores, ranks and
  // sort positions of the test at hand; the running sums of the two-sample
  // table; and the table itself, grown to the largest test made.
  std::vector<std::size_t> case_order;  // the cases, sample 1's first
  std::vector<double> values;
  std::vector<std::int64_t> whole;
  // At the power tried: some whole number reaches whole_limit (or, for two
  // samples, their spread does), where magnitudes would tie that do not: no
  // exact test is counted over them.
  bool beyond_whole = false;
  std::vector<std::int64_t> picked;  // paired: the nonzero whole numbers; two samples: shifted to 0
  std::vector<std::int64_t> scores;  // the engine's: magnitudes, or scores sorted ascending
  std::vector<std::int64_t> ranks;
  std::vector<std::size_t> sort_order;
  std::vector<std::int64_t> prefix;
  CountTable table;
  // The rank test's table and running sums while Pitman's test counts beside
  // it.
  CountTable second_table;
  std::vector<std::int64_t> second_prefix;
  // --max-time on the exact tests of the run together, from its start.
  onecommand::Deadline deadline;

  // The figures, made by make_one_command_tests.
  std::int32_t power = 0;
  std::vector<std::string> problems;  // each a line for standard error, without the file's name
  bool tests_made = false;
  std::int64_t nonzero = 0;  // paired: the values that are not 0, and the positive ones
  std::int64_t positives = 0;
  SignTest sign;
  std::vector<OneCommandExactTest> exact;  // the rank test, then Pitman's
  bool t_asked = false;                    // the design came far enough for the t-test
  TFigures<double> t;                      // made false: equal values, no t-test

  // The estimates and intervals, made by make_estimates, at the level and
  // for the alternative asked, with the work lists of the tests at the
  // shifts tried.
  Sides sides = Sides::two;
  TestEstimate sign_estimate;
  TestEstimate t_estimate;
  ShiftWork shift_work;
  InversionSearch inversion;
};

// The command-line entry: words are the command-line words after the program
// name. Returns the exit status: 0 results, 1 a problem the tests cannot
// handle, 2 bad input (nothing on standard output), 64 a misused command line.
int run_one_command(std::span<const std::string> words);

// Reads the cases of a CSV file, its first record read (onecommand's
// open_csv or first_record), into state (its request set), their bytes
// taken from state.budget; false sets error (and state.beyond_memory when
// the cases with their work lists would pass --max-memory).
bool read_csv_cases(CsvRecords& records, OneCommandRun& state, InputError& error);

// The bytes of the work lists make_one_command_tests sizes for a number of cases.
std::uint64_t work_list_bytes(std::size_t cases);

// The tests of the data read: scaling, the exact tests, the t-test, and for
// a test that does not fit the largest power of 10 that would.
void make_one_command_tests(OneCommandRun& state);

// The estimate and interval of every test made, from state.whole at the
// power used (make_one_command_tests calls it): the tests inverted at the level and
// for the alternative of the request. An interval whose tests would need a
// table past --max-memory is not made, with a problem line.
void make_estimates(OneCommandRun& state);

// The P-value reported for the alternative: the two-sided P-value, or the
// one tail it reads.
double reported_p_value(double lower_tail, double upper_tail, double two_sided, Sides sides);

// An exact test's P-value as the run reports it: for the alternative, and
// two-sided by the convention asked.
double reported_p_value(const OneCommandRun& state, const OneCommandExactTest& test);

// The two-sample test's P(|T - E T| >= |t - E T|) from its counts at the
// statistic and the counts beyond the statistic's mirror about E T, counted
// again by the engine (state's scores and table reused); false when that
// table would pass --max-memory.
bool distance_p_value(OneCommandRun& state, OneCommandExactTest& test);

// state.whole: the whole numbers of the cases at the power k, sample 1's
// first. Returns whether they vary: some value is not 0 (paired data), or
// two values differ (two samples).
bool scale_cases(OneCommandRun& state, std::int32_t k);

// The scores of an exact test from state.whole, ready for the engine: the
// magnitudes (paired data) or the scores sorted ascending (two samples) in
// state.scores, the statistic in those scores and the table they need.
struct ExactScores {
  std::span<const std::int64_t> scores;
  std::int64_t statistic = 0;
  double rank_statistic = 0.0;  // the rank tests: the rank sum in plain mid-ranks
  std::int64_t need = 0;        // table elements
};
ExactScores exact_scores(OneCommandRun& state, TestKind test);

// A number of bytes as a size: "512 bytes", "3.5 KiB", "1.2 GiB".
std::string memory_text(std::uint64_t bytes);

// The bytes an exact test's table may take: --max-memory less what the
// cases and their work lists take beyond the program's allowance (a small
// data set leaves the whole bound to the table).
std::uint64_t table_room(const onecommand::MemoryBudget& budget);

// That room for a problem line: "--max-memory 1.0 MiB", or, when the cases
// take some of it, "the 7.2 MiB that --max-memory 64 MiB leaves".
std::string table_room_text(const onecommand::MemoryBudget& budget);

// The least --max-memory SIZE, as the option takes it, that allows bytes.
std::string max_memory_text(std::uint64_t bytes);

// The bytes a table of need elements takes (at most the largest 64-bit number).
std::uint64_t table_memory(std::int64_t need);

// The largest power below state.power at which test fits within
// --max-memory, searched down to lowest_power and no further than where every
// value rounds to 0 (paired data) or to one value (two samples); false when
// there is none.
bool largest_fitting_power(OneCommandRun& state, TestKind test, std::int32_t& power);

// One figure of a test as the JSON and CSV outputs write it, by its name: a
// number as its text (exact, or the shortest that reads back as its double),
// "null" for one that does not apply; a text; a truth; or an interval, whose
// ends are numbers' texts ("" for an unbounded end: null in JSON, an empty
// field in CSV).
struct NamedFigure {
  enum class Kind : std::uint8_t { number, text, truth, interval };
  std::string_view name;
  Kind kind = Kind::number;
  std::string value;  // the number's text, the text, "true" or "false"; the lower end
  std::string upper;  // an interval's upper end
};

// One test's figures, in the order JSON writes them; a figure that does not
// apply to the test is not in the list (an empty CSV field).
struct OneCommandTestRow {
  TestKind test = TestKind::sign;
  std::vector<NamedFigure> figures;
};
std::vector<OneCommandTestRow> one_command_test_rows(const OneCommandRun& state);

// The CSV columns of a test's row after the inputs, in order: each names a
// figure ("lower" and "upper" the ends of "interval").
std::span<const std::string_view> one_command_csv_columns();

// The three outputs. The text output goes through a console over out, and
// returns its exit status for the writing (0, or 2 when the output failed).
int write_one_command_text(const OneCommandRun& state, std::ostream& out);
void write_one_command_json(const OneCommandRun& state, std::string& out);
void write_one_command_csv(const OneCommandRun& state, std::string& out);

}  // namespace kervantis
