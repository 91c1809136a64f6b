// Bad input, placed by line and column in its file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace onecommand {

// A fault in an input file: shown as "file:line:column: message", the line
// or column left out when 0.
struct InputError {
  std::int64_t line = 0;
  std::int64_t column = 0;
  std::string message;
};

// The message line for error in the file named display_name (with its line
// end), on_one_line (shown_text.h) but for that end.
std::string input_error_line(std::string_view display_name, const InputError& error);

// A field as it appears in a message: quoted, and shown_name
// (shown_text.h): cut after 40 characters, a control character or a byte
// that is not part of valid UTF-8 as "?", so that the message stays one
// line and moves no terminal.
std::string shown(std::string_view field);

}  // namespace onecommand
