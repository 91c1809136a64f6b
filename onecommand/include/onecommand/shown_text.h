// Text that came from a file or a command line, as the outputs show it: on a
// terminal (messages, text results) every control character and every byte
// that is not part of valid UTF-8 is "?", so that no such text can move the
// cursor, retitle the window or split a one-line message; in the CSV and
// JSON results the text is kept, made valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace onecommand {

// The most characters of a name a message or a heading shows.
inline constexpr std::size_t longest_shown = 40;

// The length of the valid UTF-8 sequence at the start of text (not empty), or
// 0. Overlong forms, surrogates and code points past U+10FFFF are not valid.
std::size_t utf8_sequence(std::string_view text);

// text with each byte that is not part of valid UTF-8 as U+FFFD, one for
// each such byte.
std::string valid_utf8(std::string_view text);

// text for a terminal's line: each control character (U+0000 to U+001F,
// U+007F to U+009F) and each byte that is not part of valid UTF-8 as "?".
std::string on_one_line(std::string_view text);

// A text result as a terminal shows it: each of its lines on_one_line, the
// line ends (LF) kept.
std::string shown_lines(std::string_view text);

// A name as a message or a heading shows it: on_one_line, cut after
// longest_shown characters, "..." marking the cut.
std::string shown_name(std::string_view text);

}  // namespace onecommand
