// TORLESK: one randomization plan per run. Treatments are assigned to the
// subjects of each block (unbalanced, balanced, or with prescribed numbers),
// or every subject gets a random order of all treatments; the generator's
// seeds are typed or taken from the clock and listed so a plan can be redone.
#pragma once

#include "console/console.h"
#include "console/suite_version.h"
#include "torlesk/seeds.h"

namespace torlesk {

inline constexpr console::ProgramInfo program_info{
    "torlesk", console::suite_version,
    "Usage: torlesk [-h | --help | --version] [--] [file-name ...]\n"
    "\n"
    "Makes a randomization plan on an 80-column console: treatments assigned\n"
    "at random to the subjects of each block (without balancing, with equal\n"
    "numbers, or with prescribed numbers per treatment), or a random order of\n"
    "all treatments for every subject. The generator's seeds are typed or\n"
    "taken from the time of day, and are listed so the plan can be reproduced.\n"
    "The listing may also be saved in a session file. Answers are read from\n"
    "standard input.\n"
    "\n"
    "Words on the command line name files, taken in turn whenever a file name\n"
    "is asked for and left blank.\n"
    "\n"
    "A first word -- ends the options, so that the words after it are file\n"
    "names even when they begin with -.\n"
    "\n"
    "Exit status: 0 normal end, 1 stopped with a message, 2 error report,\n"
    "64 unknown option, 128 + n ended by signal n.\n"};

// The whole run: session question, seeds, plan description, every block drawn
// and listed, then the end of the run. The seeds from the clock come from
// local_time_of_day.
void torlesk_main(console::Console& console);

// The same, with the time of day given by clock (tests give a fixed time).
void torlesk_main(console::Console& console, const Clock& clock);

}  // namespace torlesk
