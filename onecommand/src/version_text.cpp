// version_text: what --version shows, the same for the dialogue and every
// one-command mode.
#include <string>

#include "onecommand/command_line.h"

namespace onecommand {

std::string version_text(std::string_view program, std::string_view version) {
  return std::string(program) + ' ' + std::string(version) +
         "\n"
         "Copyright (c) 2026 the suite's authors\n"
         "License MIT: the MIT License <https://opensource.org/license/mit>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace onecommand
