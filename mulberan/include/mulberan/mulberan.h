// MULBERAN: a menu of small statistical calculators, correlation intervals and
// analyses of tables of counts.
#pragma once

#include "console/console.h"
#include "console/suite_version.h"

namespace mulberan {

inline constexpr console::ProgramInfo program_info{
    "mulberan", console::suite_version,
    "Usage: mulberan [-h | --help | --version]\n"
    "\n"
    "An interactive toolkit on an 80-column console: probabilities and\n"
    "quantiles of the normal, t, chi-square and F distributions, confidence\n"
    "intervals for a correlation and the comparison of two correlations, and\n"
    "tests on tables of counts (contingency, Mantel-Haenszel, McNemar,\n"
    "Bartholomew). Answers are read from standard input.\n"
    "\n"
    "Every answer is typed and every result is shown on the screen: no file is\n"
    "read or written.\n"
    "\n"
    "Exit status: 0 normal end, 1 stopped with a message, 2 error report,\n"
    "64 unknown option, 128 + n ended by signal n.\n"};

// The whole program: banner, main menu and every option under it.
void toolkit_main(console::Console& console);

}  // namespace mulberan
