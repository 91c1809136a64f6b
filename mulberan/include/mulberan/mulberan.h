// MULBERAN: a menu of small statistical calculators, correlation intervals and
// analyses of tables of counts.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/suite_version.h"

namespace mulberan {

// MULBERAN in one command: the analysis named by the first word, without the
// dialogue (src/one_command.h); returns the exit status.
int run_one_command(std::span<const std::string> words);

// The options of the analyses in one command (each takes those it uses and
// refuses the others), then the shared ones: the list run_one_command
// reads, and whose words start the mode in place of the dialogue, as a
// first word that is not an option does (the analysis's name).
inline constexpr onecommand::OptionSpec analysis_options[] = {
    {"--z"},     {"--p"},      {"--t"},    {"--df"},      {"--x"},        {"--f"},
    {"--df1"},   {"--df2"},    {"--rows"}, {"--columns"}, {"--stratum"},  {"--counts"},
    {"--first"}, {"--second"}, {"--r"},    {"--n"},       {"--interval"},
};
// The exact tests beside an analysis's own (table, mantel-haenszel,
// mcnemar).
inline constexpr onecommand::OptionSpec exact_switch[] = {{"--exact", false}};
// Each element is a view of an array defined elsewhere, not a copy, and takes its length from that
// array, so an option added to analysis_options is listed here without touching this line, while a
// new array has to be added by hand. The help does not follow from these tables: the program's own
// options are described in usage_text separately, so both need the change. Being listed does not
// make an option valid for every analysis. In mcnemar --counts 10,2 --exact, the word --counts
// comes from the first table and --exact from the second, whose false marks the switch that the
// usage shows without a value.
inline constexpr std::span<const onecommand::OptionSpec> one_command_option_tables[] = {
    analysis_options,
    exact_switch,
    onecommand::output_options,
    onecommand::csv_options,
    onecommand::memory_options,
    onecommand::exact_options,
    onecommand::inference_options};

// The --help text: the program's own lines and those of the shared options.
inline constexpr auto usage_text = onecommand::joined_text(
    "Usage: mulberan [-h | --help | --version]\n"
    "       mulberan ANALYSIS [options] [FILE]\n"
    "\n"
    "An interactive toolkit on an 80-column console: probabilities and\n"
    "quantiles of the normal, t, chi-square and F distributions, confidence\n"
    "intervals for a correlation and the comparison of two correlations, and\n"
    "tests on tables of counts (contingency, Mantel-Haenszel, McNemar,\n"
    "Bartholomew). Answers are read from standard input.\n"
    "\n"
    "The dialogue reads and writes no file: every answer is typed and every\n"
    "result is shown on the screen.\n"
    "\n"
    "One command, without the dialogue, in double precision (the first word that\n"
    "is not an option names the analysis; FILE may be - for standard input):\n"
    "  mulberan normal --z Z | --p P          tails of Z, or the z of upper tail P\n"
    "  mulberan t --t T --df N | --p P --df N  (N whole, 1 to 2147483647)\n"
    "  mulberan chisq --x X --df N | --p P --df V   (N whole, V real; to 1e8)\n"
    "  mulberan f --f F --df1 M --df2 N       upper and lower tail (M, N to 1e6)\n"
    "  mulberan table FILE [--exact]          a CSV of whole counts, one line a row\n"
    "                                         (a header line and a label column\n"
    "                                         allowed); or --rows COL --columns COL\n"
    "                                         to cross-tabulate two columns;\n"
    "                                         --exact adds the exact test of\n"
    "                                         independence (any r x c table)\n"
    "  mulberan mantel-haenszel FILE [--level Q] [--exact]   a,b,c,d a line,\n"
    "                                         one stratum each; or --stratum COL\n"
    "                                         --rows COL --columns COL from raw data\n"
    "  mulberan mcnemar --counts B,C | FILE --first COL --second COL [--exact]\n"
    "  mulberan correlation --r R --n N [--level Q] [--interval series|normal]\n"
    "                       | --r R1,R2 --n N1,N2\n"
    "  mulberan bartholomew FILE              successes,total a line, in order\n"
    "The shared options (the CSV options and --max-memory are for a file;\n"
    "--level goes with an interval, and --alternative, --max-time and\n"
    "--threads with --exact: an analysis refuses those it does not use):\n",
    onecommand::output_options_help, onecommand::csv_options_help, onecommand::memory_options_help,
    onecommand::exact_options_help, onecommand::inference_options_help,
    "The text is the dialogue's lines. Columns are named by the header or by\n"
    "number from 1.\n"
    "--exact adds the exact tests: table the test of independence of any r x c\n"
    "table (P: the tables no more probable than the observed, to a relative\n"
    "1e-7, with log10 P beside it); mcnemar the binomial test of B\n"
    "among B + C at 1/2 (two-sided P doubled); mantel-haenszel, and table on a\n"
    "2 x 2 table, the test of a common odds ratio of 1 (two-sided P: the totals\n"
    "no more likely than the observed), the conditional maximum-likelihood odds\n"
    "ratio and its exact interval at --level; with --alternative less or\n"
    "greater, p_value is the one-sided exact P.\n"
    "Conventions, the dialogue's, named in JSON: McNemar and Mantel-Haenszel are\n"
    "continuity-corrected (\"correction\": \"continuity\"), and so is a 2 x 2\n"
    "table's Yates line (\"yates_correction\"; |O - E| - 1/2 is not clamped at 0);\n"
    "the Mantel-Haenszel interval is Woolf's, about the weighted mean log odds\n"
    "ratio (\"interval\": \"woolf\"); the correlation interval is from a series for\n"
    "Fisher's z in powers of 1/sqrt(n - 1) (\"interval\": \"fisher_z_series\"),\n"
    "or with --interval normal z +- u/sqrt(n - 3) (\"fisher_z_normal\").\n"
    "Text adds after the dialogue's lines each figure that its field shows as\n"
    "zeros or asterisks, to 4 significant digits (P-value 1.862e-09).\n"
    "Examples:\n"
    "  mulberan normal --z 1.96            mulberan normal --p 0.025\n"
    "  mulberan t --t 2.228 --df 10        mulberan t --p 0.025 --df 5\n"
    "  mulberan chisq --x 3.84 --df 1      mulberan chisq --p 0.05 --df 2.5\n"
    "  mulberan f --f 4.96 --df1 1 --df2 10\n"
    "  mulberan table counts.csv --format json\n"
    "  mulberan table cases.csv --rows group --columns answer\n"
    "  mulberan table counts.csv --exact --max-time 60\n"
    "  mulberan mantel-haenszel strata.csv --level 0.9\n"
    "  mulberan mcnemar --counts 10,2     mulberan mcnemar p.csv --first 1 --second 2\n"
    "  mulberan mantel-haenszel strata.csv --exact --alternative greater\n"
    "  mulberan correlation --r 0.5 --n 20\n"
    "  mulberan correlation --r 0.5,0.3 --n 50,60\n"
    "  mulberan bartholomew groups.csv\n"
    "\n"
    "Exit status: 0 normal end or every result given; 1 stopped with a message,\n"
    "or a problem an analysis cannot handle (a line on standard error); 2 error\n"
    "report, bad input (file:line:column: message) or a failed write; 64 unknown\n"
    "option or a command line misused; 128 + n ended by signal n.\n");

// The values are matched to the fields of ProgramInfo by position, so their order must follow that
// type's declaration. All of them have to be constant expressions: run_one_command can stand here
// because naming a function needs only its declaration above, not its body, and usage_text and the
// option tables must be defined before this point. Being inline, the record is one object shared
// by every source file that includes the header. The dialogue's entry, toolkit_main, is not part
// of it; only the one-command entry is.
inline constexpr console::ProgramInfo program_info{
    "mulberan", console::suite_version, onecommand::usage_of(usage_text), one_command_option_tables,
    true,       run_one_command};

// The whole program: banner, main menu and every option under it.
void toolkit_main(console::Console& console);

}  // namespace mulberan
