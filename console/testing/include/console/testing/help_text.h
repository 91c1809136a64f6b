// A program's --help against the tables of its one-command options: the
// help names every option the mode takes and no long option it does not.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace console::testing {

// The words of info.one_command_options that info.usage does not name, and
// the long options ("--name") info.usage names that are neither in those
// tables nor --help, --version or "--"; each list empty when the two agree.
struct HelpAgainstTables {
  std::vector<std::string> not_in_help;
  std::vector<std::string> not_taken;
};
HelpAgainstTables help_against_tables(const ProgramInfo& info);

}  // namespace console::testing
