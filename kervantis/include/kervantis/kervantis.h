// KERVANTIS: exact randomization tests for paired data (sign test, Wilcoxon
// signed-rank test, Pitman's test) and for two independent samples
// (Wilcoxon-Mann-Whitney test, Pitman's two-sample test), with Student's
// t-tests beside them: the dialogue, its run state and its lines. The tables
// it counts in and the arithmetic on them are observations.h, the exact-test
// engine exact_tests.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/suite_version.h"
#include "kervantis/observations.h"

namespace kervantis {

// The run in one command: the exact tests of a CSV file without the
// dialogue (one_command.h).
int run_one_command(std::span<const std::string> words);

// The options of the run in one command, its own (the design, the power of 10) and
// the shared ones: the list parse_one_command_options reads, and whose words
// start the run in place of the dialogue.
inline constexpr onecommand::OptionSpec one_command_own_options[] = {
    {"--paired"},      // COL1,COL2 or COL: paired data
    {"--two-sample"},  // VALUE_COL: two independent samples
    {"--group"},       // GROUP_COL: the samples' labels
    {"--power"},       // K: the data multiplied by 10^K
    {"--two-sided"},   // doubled or distance: the two-sided P-value's convention
};
inline constexpr std::span<const onecommand::OptionSpec> one_command_option_tables[] = {
    one_command_own_options,    onecommand::output_options, onecommand::csv_options,
    onecommand::memory_options, onecommand::exact_options,  onecommand::inference_options};

// The --help text: the program's own lines and those of the shared options.
inline constexpr auto usage_text = onecommand::joined_text(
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
    "With --paired or --two-sample the same tests are made on a CSV file of any\n"
    "size in one command, without the dialogue, in double precision (FILE may be\n"
    "- for standard input):\n"
    "  --paired COL1,COL2   paired tests of the differences COL1 - COL2\n"
    "  --paired COL         paired tests of COL, which holds the differences\n"
    "  --two-sample VALUE_COL --group GROUP_COL\n"
    "                       two-sample tests of VALUE_COL; the samples are the\n"
    "                       first two distinct values of GROUP_COL, in file order\n"
    "  --power K            the exact decimal values (or differences) times 10^K\n"
    "                       (-38..38), rounded half away from 0 to whole numbers\n"
    "                       (default: the fewest decimal places, at most 6, that\n"
    "                       make every value whole)\n"
    "  --two-sided doubled|distance   the two-sided P-value: twice the smaller\n"
    "                       tail, at most 1 (default, as the dialogue), or\n"
    "                       P(|T - E T| >= |t - E T|); they differ only for two\n"
    "                       samples of unequal sizes or scores\n",
    onecommand::output_options_help, onecommand::csv_options_help, onecommand::memory_options_help,
    onecommand::exact_options_help, onecommand::inference_options_help,
    "The text is the dialogue's lines; JSON and CSV give the figures at full\n"
    "precision. --max-memory bounds the run beside 8 MiB for the program itself:\n"
    "the cases (at most 24 bytes each) with the tests' work lists (56 bytes a\n"
    "case), then the exact tests' tables, then the working lists of their threads\n"
    "(fewer threads where they would not fit); cases beyond it are a line naming\n"
    "the memory they need (status 1); a test whose table does not fit is not made,\n"
    "and a line on standard error names the memory it needs, the --max-memory\n"
    "that would do and, for Pitman's test, the largest power of 10 that fits.\n"
    "A test stopped at --max-time has no figures, and a line on standard error\n"
    "names it. --threads is at most the cores this process may use. One-sided,\n"
    "greater: the first column or group tends to be the larger.\n"
    "Each test also gives an estimate with the interval of the shifts its exact\n"
    "test does not reject: the median and the sign test; the median of the Walsh\n"
    "averages and the signed-rank test; the mean and Pitman's test, on the\n"
    "data's grid; the median of the differences x - y and the\n"
    "Wilcoxon-Mann-Whitney test; the t intervals.\n"
    "Options may come before or after FILE. Columns are named by the header line\n"
    "or by number (1 is the first). The separator (comma, semicolon or tab) is\n"
    "found from the first line; quoted fields, CRLF line ends and a byte-order\n"
    "mark are read; tab- and semicolon-separated files may use a decimal comma;\n"
    "an empty field is missing too, and a case missing a used value is left out.\n"
    "\n"
    "Exit status: 0 normal end or results; 1 stopped with a message, or a data\n"
    "set the tests cannot handle; 2 error report, or bad input (a message\n"
    "file:line:column on standard error); 64 unknown option or a command line\n"
    "misused; 128 + n ended by signal n.\n");

inline constexpr console::ProgramInfo program_info{"kervantis",
                                                   console::suite_version,
                                                   onecommand::usage_of(usage_text),
                                                   one_command_option_tables,
                                                   false,
                                                   run_one_command};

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

// The two limit reports: too many observations for the tables, or a storage
// array too small for an exact distribution.
enum class LimitReport : std::int32_t { observations = 1, storage = 2 };

// Writes the report of that kind with the count needed and the limit.
void report_limit(std::int32_t count, std::int32_t limit, LimitReport kind,
                  console::Unit& out_unit);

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
