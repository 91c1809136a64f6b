// KERVANTIS: exact randomization tests for paired data (sign test, Wilcoxon
// signed-rank test, Pitman's test) and for two independent samples
// (Wilcoxon-Mann-Whitney test, Pitman's two-sample test), with Student's
// t-tests beside them. The exact distributions are counted over whole numbers
// in one fixed work array.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/numbered_array.h"
#include "kervantis/exact_tests.h"

namespace kervantis {

// The batch run: the exact tests of a CSV file without the dialogue (batch.h).
int run_batch(std::span<const std::string> words);

// The options that start a batch run in place of the dialogue.
inline constexpr std::string_view batch_options[] = {
    "--paired", "--two-sample", "--group",   "--power",         "--format",    "--output",
    "--header", "--no-header",  "--missing", "--decimal-comma", "--max-memory"};

inline constexpr console::ProgramInfo program_info{
    "kervantis", "1.0",
    "Usage: kervantis [-h | --help | --version] [--] [file-name ...]\n"
    "       kervantis --paired COL1,COL2 [options] FILE\n"
    "       kervantis --paired COL [options] FILE\n"
    "       kervantis --two-sample VALUE_COL --group GROUP_COL [options] FILE\n"
    "\n"
    "An interactive program on an 80-column console for exact randomization\n"
    "tests: paired data (sign test, Wilcoxon signed-rank test, Pitman's\n"
    "randomization test, Student's t-test) or two independent samples\n"
    "(Wilcoxon-Mann-Whitney test, Pitman's two-sample randomization test,\n"
    "pooled-variance t-test), with exact two-sided P-values. Data are typed in\n"
    "or read from a plain data file. Answers are read from standard input.\n"
    "\n"
    "Words on the command line name files, taken in turn whenever a file name\n"
    "is asked for and left blank. A first word -- ends the options, so that the\n"
    "words after it are file names even when they begin with -.\n"
    "\n"
    "With --paired or --two-sample the same tests are made on a CSV file in one\n"
    "command, without the dialogue (FILE may be - for standard input):\n"
    "  --paired COL1,COL2   paired tests of the differences COL1 - COL2\n"
    "  --paired COL         paired tests of COL, which holds the differences\n"
    "  --two-sample VALUE_COL --group GROUP_COL\n"
    "                       two-sample tests of VALUE_COL; the samples are the\n"
    "                       first two distinct values of GROUP_COL, in file order\n"
    "  --power K            multiply by 10^K (-38..38) before rounding to whole\n"
    "                       numbers (default: the fewest decimal places, at most\n"
    "                       6, that make every value whole)\n"
    "  --format text|json|csv   the dialogue's lines (default), or the figures\n"
    "                       at full precision\n"
    "  -o FILE, --output FILE   write the result to FILE, whole or not at all\n"
    "  --max-memory SIZE    the most the exact tests' tables may take (default\n"
    "                       1G; suffixes K, M, G)\n"
    "  --header, --no-header    the first line is, or is not, a header (default:\n"
    "                       a header when one of its fields is not a number)\n"
    "  --missing LIST       the words that stand for a missing value, split by\n"
    "                       commas (default: NA, N/A, #N/A, NaN, in any case)\n"
    "  --decimal-comma      a comma in a comma-separated file's quoted field is\n"
    "                       the decimal point\n"
    "Options may come before or after FILE. Columns are named by the header line\n"
    "or by number (1 is the first). The separator (comma, semicolon or tab) is\n"
    "found from the first line; quoted fields, CRLF line ends and a byte-order\n"
    "mark are read; tab- and semicolon-separated files may use a decimal comma;\n"
    "an empty field is missing too, and a case missing a used value is left out.\n"
    "\n"
    "Exit status: 0 normal end or results; 1 stopped with a message, or a data\n"
    "set the tests cannot handle; 2 error report, or bad input (a message\n"
    "file:line:column on standard error); 64 unknown option or a command line\n"
    "misused; 128 + n ended by signal n.\n",
    batch_options, run_batch};

// Capacities of the program's tables.
inline constexpr std::int32_t max_observations = 100;
inline constexpr std::int32_t storage_size = 36000;

// A fixed block of single-precision reals indexed from 1, as the statistics
// are written: element i of the block is values(i), i = 1..N.
template <std::size_t N>
using RealArray = console::NumberedArray<float, N>;

using Observations = RealArray<static_cast<std::size_t>(max_observations)>;
using Storage = RealArray<static_cast<std::size_t>(storage_size)>;

// Problem kinds.
inline constexpr std::int32_t paired_data = 1;
inline constexpr std::int32_t two_samples = 2;

// The answers the dialogue keeps for the whole run, so that a null value or a
// slash leaves each as the previous answer set it (before the first answer:
// the variable to analyse 1, everything else 0).
struct KeptAnswers {
  float power = 0.0f;       // the power of 10, as typed
  float pair_first = 0.0f;  // the two members of the last pair typed
  float pair_second = 0.0f;
  std::int32_t variables = 0;     // nv, the variables of a data file
  std::int32_t analysed = 1;      // v, the variable to analyse
  std::int32_t grouping = 0;      // g, the grouping variable (0: none)
  std::int32_t paired_first = 0;  // v1 and v2, the paired variables
  std::int32_t paired_second = 0;
};

// Everything the main procedure owns for the whole run.
struct RunState {
  Observations observations;         // as entered (differences, or sample 1 then 2)
  Observations scaled_observations;  // the same, scaled to whole numbers
  Observations work_scores;          // ranks or scores of the current test
  Observations group_codes;          // grouping variable of a data file
  Storage storage_array;             // exact distributions; zero at the start
  std::int32_t n = 0;
  std::int32_t n1 = 0;
  std::int32_t n2 = 0;
  std::int32_t problem_kind = 0;
  KeptAnswers kept;
};

// The program: banner, then one problem after another until the user stops.
void kervantis_main(console::Console& console);

// The data-acquisition dialogue: paired or two samples, keyboard or data file.
// Returns with observations(1..n) set and, for two samples, n1 + n2 = n.
void acquire_data(console::Unit& in_unit, console::Unit& out_unit, console::Unit& data_unit,
                  Observations& observations, Observations& group_codes,
                  std::int32_t max_observations, std::int32_t& n, std::int32_t& n1,
                  std::int32_t& n2, std::int32_t& problem_kind, KeptAnswers& kept);

// Asks for a power of 10 (read into power, kept from the problem before) and
// scales the data by it with scale_by_power.
void scale_observations(console::Unit& in_unit, console::Unit& out_unit,
                        const Observations& observations, Observations& scaled_observations,
                        std::int32_t n, float& power);

// 10 raised to the whole power k in single precision, by repeated squaring
// (1 / 10^|k| for negative k); not finite from k = 39 on.
float power_of_ten(std::int32_t k);

// scaled(i) = observations(i) * 10^k rounded half away from zero, i = 1..n:
// the whole numbers the exact tests count sums of.
void scale_by_power(const Observations& observations, Observations& scaled_observations,
                    std::int32_t n, std::int32_t k);

// The two limit reports: too many observations for the tables, or a storage
// array too small for an exact distribution.
enum class LimitReport : std::int32_t { observations = 1, storage = 2 };

// Writes the report of that kind with the count needed and the limit.
void report_limit(std::int32_t count, std::int32_t limit, LimitReport kind,
                  console::Unit& out_unit);

// Shell sorts of values(1..n), the second moving companions with their keys.
void sort_ascending(Observations& values, std::int32_t n);
void sort_keyed(Observations& keys, Observations& companions, std::int32_t n);

// Signed mid-ranks of the magnitudes of values(1..m), doubled when some
// mid-rank is not a whole number. The magnitudes are compared as they are,
// however large.
void signed_ranks(Observations& ranks, const Observations& values, std::int32_t m);

// ---- The exact tests' arithmetic ----------------------------------------------
// The engine is exact_tests.h; these are its single-precision calls on the
// dialogue's tables. They write nothing, allocate nothing and keep nothing
// between calls; the dialogue procedures below write their results.

// Storage need of the signed-sum distribution of scores(1..m): 1 plus the sum
// of the whole magnitudes (each counted at most as 10^15).
std::int64_t signed_sum_need(const Observations& scores, std::int32_t m);

// Exact two-sided test of the sum of the positive scores among scores(1..m)
// over all 2^m sign assignments. On return storage_array(s + 1), s = 0..need-1,
// holds the number of assignments whose plus-signed scores sum to s.
ExactTestResult signed_sum_tails(const Observations& scores, std::int32_t m, Storage& storage_array,
                                 std::int32_t storage_size, VectorPath path = best_vector_path());

// Storage need of the split-sum distribution of scores(1..n1+n2), whole numbers
// none negative, in any order: (min(n1, n2) + 3) (1 + the sum of the n1
// largest + the largest).
std::int64_t split_sum_need(const Observations& scores, std::int32_t n1, std::int32_t n2);

// Exact two-sided test of the sum of sample 1's scores, scores(1..n1) against
// scores(n1+1..n1+n2), whole numbers none negative, over all C(N, n1) splits.
// Sorts scores. On return storage_array(r), r = 1..1 + the sum of the n1
// largest scores, holds the number of samples 1 whose scores sum to r - 1.
ExactTestResult split_sum_tails(Observations& scores, std::int32_t n1, std::int32_t n2,
                                Storage& storage_array, std::int32_t storage_size,
                                VectorPath path = best_vector_path());

// P(X <= k) for X binomial(m, 1/2), its terms from log_gamma summed from 0.
float sign_test_lower_sum(std::int32_t k, std::int32_t m);

// Two-sided P-value of the sign test: positives plus signs among m nonzero
// values, twice the binomial(m, 1/2) tail at min(positives, m - positives).
float sign_test_p_value(std::int32_t positives, std::int32_t m);

// The one-sided tails of the sign test, P(X <= positives) and P(X >= positives)
// for X binomial(m, 1/2), from the same terms as sign_test_p_value (sign_test_lower_sum).
struct SignTestTails {
  float lower = 0.0f;
  float upper = 0.0f;
};
SignTestTails sign_test_tails(std::int32_t positives, std::int32_t m);

// Student's t of a zero mean (n >= 2), and the pooled-variance t of two
// samples (n1, n2 >= 1, n1 + n2 >= 3), with the arithmetic of the dialogue's
// t-tests; made = false when the values (or each sample) are all equal.
using TStatistic = TFigures<float>;
inline TStatistic one_sample_t_statistic(const Observations& observations, std::int32_t n) {
  return one_sample_t<float>({&observations(1), static_cast<std::size_t>(n)});
}
inline TStatistic two_sample_t_statistic(const Observations& observations, std::int32_t n1,
                                         std::int32_t n2) {
  return two_sample_t<float>({&observations(1), static_cast<std::size_t>(n1 + n2)},
                             static_cast<std::size_t>(n1));
}

// The paired tests' results on scaled_observations(1..n). nonzero = 0 means
// every value was 0 and no test was made.
struct PairedExactResults {
  std::int32_t nonzero = 0;  // M, the values left after dropping zeros
  std::int32_t positives = 0;
  float sign_test = 0.0f;    // sign test P-value
  ExactTestResult wilcoxon;  // Wilcoxon signed-rank test
  ExactTestResult pitman;    // Pitman's randomization test
};

// Drops the zeros of scaled_observations(1..n) (the nonzero values move to the
// front in order) and makes the sign, Wilcoxon signed-rank and Pitman tests.
PairedExactResults paired_exact_tests(Observations& work_scores, Observations& scaled_observations,
                                      std::int32_t n, Storage& storage_array,
                                      std::int32_t storage_size,
                                      VectorPath path = best_vector_path());

// The two-sample tests' results.
struct TwoSampleExactResults {
  ExactTestResult wilcoxon_mann_whitney;
  ExactTestResult pitman;
};

// Shifts scaled_observations(1..n) so that the smallest is 0 and makes the
// Wilcoxon-Mann-Whitney and Pitman tests of sample 1 (1..n1) against sample 2.
TwoSampleExactResults two_sample_exact_tests(Observations& work_scores,
                                             Observations& scaled_observations, std::int32_t n1,
                                             std::int32_t n2, std::int32_t n,
                                             Storage& storage_array, std::int32_t storage_size,
                                             VectorPath path = best_vector_path());

// ---- The exact tests' dialogue --------------------------------------------------

// Sign test, Wilcoxon signed-rank test and Pitman's paired randomization
// test on scaled_observations(1..n); moves the nonzero values to the front.
// Writes the three P-value lines, a storage report in place of a test that
// does not fit; ends the run when every value is 0.
void paired_tests(Observations& work_scores, Observations& scaled_observations, std::int32_t n,
                  Storage& storage_array, std::int32_t storage_size, console::Unit& out_unit);

// Wilcoxon-Mann-Whitney and Pitman's two-sample randomization test on
// scaled_observations(1..n1) against (n1+1..n1+n2); shifts the values so the
// smallest is 0. Writes the two P-value lines or storage reports.
void two_sample_tests(Observations& work_scores, Observations& scaled_observations, std::int32_t n1,
                      std::int32_t n2, std::int32_t n, Storage& storage_array,
                      std::int32_t storage_size, console::Unit& out_unit);

// Writes an exact test's P-value line under line, or, when its distribution
// did not fit, the storage report with the elements it needs.
void write_exact_test_line(const ExactTestResult& result, console::CheckedFormat<float> line,
                           console::Unit& out_unit);

// Student's t-test of a zero mean, n >= 2.
void one_sample_t_test(const Observations& observations, std::int32_t n, console::Unit& out_unit);

// The pooled-variance t-test of two samples, n1, n2 >= 1 and n1 + n2 >= 3.
void two_sample_t_test(const Observations& observations, std::int32_t n1, std::int32_t n2,
                       console::Unit& out_unit);

}  // namespace kervantis
