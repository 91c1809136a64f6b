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

// The first words that name an analysis and run it in one command.
inline constexpr std::string_view batch_options[] = {"normal",  "t",           "chisq",
                                                     "f",       "table",       "mantel-haenszel",
                                                     "mcnemar", "correlation", "bartholomew"};

inline constexpr console::ProgramInfo program_info{
    "mulberan", console::suite_version,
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
    "One command, without the dialogue, in double precision (a first word naming\n"
    "the analysis; FILE may be - for standard input):\n"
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
    "  mulberan mantel-haenszel FILE [--level Q]   a,b,c,d a line, one stratum\n"
    "                                         each; or --stratum COL --rows COL\n"
    "                                         --columns COL from raw data\n"
    "  mulberan mcnemar --counts B,C | FILE --first COL --second COL\n"
    "  mulberan correlation --r R --n N [--level Q] | --r R1,R2 --n N1,N2\n"
    "  mulberan bartholomew FILE              successes,total a line, in order\n"
    "Every analysis takes --format text|json|csv (text: the dialogue's lines)\n"
    "and -o FILE (written whole or not at all); those reading a file also\n"
    "--header, --no-header, --missing LIST, --decimal-comma and --max-memory\n"
    "SIZE (default 1G). Columns are named by the header or by number from 1.\n"
    "The exact test's P counts the tables no more probable than the observed\n"
    "(to a relative 1e-7), with log10 P beside it; it stops, a problem line,\n"
    "at --max-time SECONDS (default none) or at --max-memory. --threads N,\n"
    "--level Q and --alternative two-sided|less|greater are shared options;\n"
    "--alternative less or greater goes with --exact on a 2 x 2 table.\n"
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
    "  mulberan correlation --r 0.5 --n 20\n"
    "  mulberan correlation --r 0.5,0.3 --n 50,60\n"
    "  mulberan bartholomew groups.csv\n"
    "\n"
    "Exit status: 0 normal end or every result given; 1 stopped with a message,\n"
    "or a problem an analysis cannot handle (a line on standard error); 2 error\n"
    "report, bad input (file:line:column: message) or a failed write; 64 unknown\n"
    "option or a command line misused; 128 + n ended by signal n.\n",
    batch_options, run_one_command};

// The whole program: banner, main menu and every option under it.
void toolkit_main(console::Console& console);

}  // namespace mulberan
