// QUINDO: expected-mean-squares tables for balanced analysis-of-variance
// models typed as a formula of crossed and nested factors.
#pragma once

#include "console/console.h"
#include "console/suite_version.h"

namespace quindo {

inline constexpr console::ProgramInfo program_info{
    "quindo", console::suite_version,
    "Usage: quindo [-h | --help | --version] [--] [file-name ...]\n"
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
    "Exit status: 0 normal end, 1 stopped with a message, 2 error report,\n"
    "64 unknown option, 128 + n ended by signal n.\n"};

// The whole program: banner, the save question, then one model after another
// until the user declines to go on. The run ends inside, through
// stop_with_message.
void run_quindo_session(console::Console& console);

}  // namespace quindo
