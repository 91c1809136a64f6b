// end_without_run: a command line that asks for help, for the version, or
// that misuses the options: what it shows and the status it ends with.
#include <string>

#include "onecommand/command_line.h"

namespace onecommand {

int end_without_run(Parse parse, std::string_view program, std::string_view version,
                    std::string_view usage, std::string_view message) {
  switch (parse) {
    case Parse::help:
      return write_help(program, usage);
    case Parse::version:
      return write_help(program, std::string(program) + ' ' + std::string(version) + '\n');
    case Parse::misuse:
      return report_misuse(program, message);
    case Parse::run:
      break;
  }
  return 0;
}

}  // namespace onecommand
