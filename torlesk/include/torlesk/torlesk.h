// TORLESK: one randomization plan per run. Treatments are assigned to the
// subjects of each block (unbalanced, balanced, or with prescribed numbers),
// or every subject gets a random order of all treatments; the generator's
// seeds are typed or taken from the clock and listed so a plan can be redone.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/suite_version.h"
#include "torlesk/seeds.h"

namespace torlesk {

// The plan in one command, without the dialogue (plan_command.h); the seeds
// not given come from the local time of day.
int run_plan_command(std::span<const std::string> words);

// The options of the one-command mode, its own and the shared ones: the
// list parse_plan_options reads, and whose words start the mode in place of
// the dialogue.
inline constexpr onecommand::OptionSpec plan_own_options[] = {
    {"--subjects"}, {"--assign"}, {"--permute"},      {"--balance"},
    {"--blocks"},   {"--seeds"},  {"--block-labels"},
};
inline constexpr std::span<const onecommand::OptionSpec> plan_option_tables[] = {
    plan_own_options, onecommand::output_options};

// The --help text: the program's own lines and those of the shared options.
inline constexpr auto usage_text = onecommand::joined_text(
    "Usage: torlesk [-h | --help | --version] [--] [file-name ...]\n"
    "       torlesk --subjects NS --assign T1,T2,... [--balance none|equal|COUNTS]\n"
    "               [plan options]\n"
    "       torlesk --subjects NS --permute T1,...,T5 [--balance none|equal]\n"
    "               [plan options]\n"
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
    "With --subjects the plan is made in one command, without the dialogue:\n"
    "  --subjects NS        subjects per block, 1 to 400\n"
    "  --assign T1,T2,...   one treatment for each subject, 2 to 20 labels of\n"
    "                       at most 15 characters\n"
    "  --permute T1,...     every subject gets all treatments in a random order,\n"
    "                       2 to 5 labels\n"
    "  --balance none|equal|COUNTS   none (default): every subject drawn freely;\n"
    "                       equal: NS/NT of each treatment (NS/NT! of each\n"
    "                       ordering); COUNTS: N1,N2,... of each treatment,\n"
    "                       adding up to NS (assigning only)\n"
    "  --blocks N           N blocks (1 to 20, default 1), drawn one after another\n"
    "  --block-labels \"L1;L2;...\"   the blocks' labels (at most 40 characters\n"
    "                       each), one block for each\n"
    "  --seeds S1,S2,S3     the generator's seeds, 1 to 29999 (default: from the\n"
    "                       time of day); the seeds a listing shows give its plan\n"
    "                       again\n",
    onecommand::output_options_help,
    "The text is the dialogue's listing; CSV one row per subject, with the\n"
    "seeds in each; JSON one object.\n"
    "Example:\n"
    "  torlesk --subjects 12 --assign Placebo,Active --balance equal \\\n"
    "          --block-labels \"North;South\" --seeds 123,456,789 --format csv\n"
    "\n"
    "Exit status: 0 normal end or the plan written, 1 stopped with a message,\n"
    "2 error report or a failed write, 64 unknown option or a command line\n"
    "misused, 128 + n ended by signal n.\n");

inline constexpr console::ProgramInfo program_info{
    "torlesk", console::suite_version, onecommand::usage_of(usage_text), plan_option_tables,
    false,     run_plan_command};

// The whole run: session question, seeds, plan description, every block drawn
// and listed, then the end of the run. The seeds from the clock come from
// local_time_of_day.
void torlesk_main(console::Console& console);

// The same, with the time of day given by clock (tests give a fixed time).
void torlesk_main(console::Console& console, const Clock& clock);

}  // namespace torlesk
