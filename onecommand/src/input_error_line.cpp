// input_error_line: "file:line:column: message", the form every one-command
// mode reports bad input in.
#include <string>

#include "onecommand/input_error.h"
#include "onecommand/shown_text.h"

namespace onecommand {

std::string input_error_line(std::string_view display_name, const InputError& error) {
  std::string line = on_one_line(display_name);
  if (error.line > 0) line += ':' + std::to_string(error.line);
  if (error.line > 0 && error.column > 0) line += ':' + std::to_string(error.column);
  line += ": " + on_one_line(error.message) + '\n';
  return line;
}

}  // namespace onecommand
