// json_string and json_number: texts and reals as JSON writes them.
#include <cstdio>

#include "onecommand/decimal.h"
#include "onecommand/json_writer.h"
#include "onecommand/shown_text.h"

namespace onecommand {
// Writes a text as a quoted JSON string, one UTF-8 sequence at a time, and a real through
// number_text, which gives "null" for an infinity or NaN.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const char c = text.front();
    const std::size_t length = utf8_sequence(text);
    // A length of 0 marks a byte that begins no valid sequence; one byte is replaced and reading
    // resumes at the next, so the output stays valid UTF-8.
    if (length == 0) {
      out.append("\xEF\xBF\xBD");  // U+FFFD, the replacement character
      text.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out.append("\\n");
    } else if (c == '\t') {
      out.append("\\t");
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out.append(escape);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out.push_back('"');
  return out;
}

std::string json_number(double value) { return number_text(value); }

}  // namespace onecommand
