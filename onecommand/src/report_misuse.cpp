// report_misuse and write_help: the two ways a command line ends before any
// input is read.
#include <cerrno>
#include <cstring>
#include <iostream>

#include "onecommand/command_line.h"
#include "onecommand/output.h"
#include "onecommand/shown_text.h"

namespace onecommand {

int report_misuse(std::string_view program, std::string_view message) {
  std::cerr << program << ": " << on_one_line(message) << "\nTry '" << program
            << " --help' for more information.\n"
            << std::flush;
  return 64;
}

int write_help(std::string_view program, std::string_view text) {
  if (!write_to_standard_output(text)) {
    std::cerr << program << ": write error: " << std::strerror(errno) << '\n' << std::flush;
    return 2;
  }
  return 0;
}

}  // namespace onecommand
