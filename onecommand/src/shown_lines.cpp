// shown_lines: a text result as a terminal may show it, line by line.
#include "onecommand/shown_text.h"

namespace onecommand {

std::string shown_lines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    out += on_one_line(text.substr(0, end));
    if (end == std::string_view::npos) break;
    out.push_back('\n');
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace onecommand
