// QUINDO: expected-mean-squares tables for balanced analysis-of-variance
// models typed as a formula of crossed and nested factors.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/suite_version.h"

namespace quindo {

// The expected-mean-squares table of one model in one command, without the
// dialogue (ems_command.h).
int run_ems_command(std::span<const std::string> words);

// The options of the one-command mode, its own and the shared ones: the
// list parse_ems_options reads, and whose words start the mode in place of
// the dialogue.
inline constexpr onecommand::OptionSpec ems_own_options[] = {
    {"--model"}, {"--levels"}, {"--random"}, {"--fixed"}, {"--replicates"},
};
inline constexpr std::span<const onecommand::OptionSpec> ems_option_tables[] = {
    ems_own_options, onecommand::output_options};

// The --help text: the program's own lines and those of the shared options.
inline constexpr auto usage_text = onecommand::joined_text(
    "Usage: quindo [-h | --help | --version] [--] [file-name ...]\n"
    "       quindo --model MODEL --levels A=N,... [--random LETTERS]\n"
    "              [--fixed LETTERS] --replicates N [--format text|json|csv]\n"
    "              [-o FILE]\n"
    "\n"
    "Builds expected-mean-squares tables for balanced analysis-of-variance\n"
    "models typed as a formula of crossed and nested factors, such as\n"
    "A + B(A) + C + AC + B(A)C, each factor fixed or random, with its number of\n"
    "levels and the number of observations per cell. A copy of the session can\n"
    "be kept in a file. Answers are read from standard input.\n"
    "\n"
    "Words on the command line name files, taken in turn whenever a file name\n"
    "is asked for and left blank.\n"
    "\n"
    "A first word -- ends the options, so that the words after it are file\n"
    "names even when they begin with -.\n"
    "\n"
    "With --model the table of one model is made in one command, without the\n"
    "dialogue:\n"
    "  --model MODEL        the model as the dialogue takes it (at most 79\n"
    "                       characters) of letters, parentheses, blanks, \"+\"\n"
    "                       and \",\"\n"
    "  --levels A=N,...     the levels of every factor the model declares\n"
    "  --random A,B,...     the random factors; with --random alone the others\n"
    "                       are fixed\n"
    "  --fixed A,B,...      the fixed factors; with --fixed alone the others are\n"
    "                       random; with both, every factor in one of them\n"
    "  --replicates N       observations per cell, at least 1 (with 1 the error\n"
    "                       has no degrees of freedom: nothing is tested by it)\n",
    onecommand::output_options_help,
    "The text is the dialogue's statements, then the F tests; CSV one row\n"
    "per term; JSON one object. Each term's F-test denominator is the term\n"
    "whose expected mean square is the term's own without its component, or,\n"
    "where none is, the combination of mean squares of Satterthwaite's\n"
    "quasi-F.\n"
    "Example:\n"
    "  quindo --model \"A + B(A) + C + AC + B(A)C\" --levels A=3,B=4,C=2 \\\n"
    "         --random B --replicates 2\n"
    "\n"
    "Exit status: 0 normal end or the table written, 1 stopped with a message,\n"
    "2 error report, a model refused or a failed write, 64 unknown option or a\n"
    "command line misused, 128 + n ended by signal n.\n");

inline constexpr console::ProgramInfo program_info{
    "quindo", console::suite_version, onecommand::usage_of(usage_text), ems_option_tables,
    false,    run_ems_command};

// The whole program: banner, the save question, then one model after another
// until the user declines to go on. The run ends inside, through
// stop_with_message.
void run_quindo_session(console::Console& console);

}  // namespace quindo
