// split_quoted_list: a list of labels split as a CSV record is split, so
// that a label in double quotes can hold the separator.
#include <string>

#include "onecommand/command_line.h"

namespace onecommand {

bool split_quoted_list(std::string_view text, char separator, std::vector<std::string>& items,
                       std::string& message) {
  items.clear();
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (;;) {
    while (i < n && text[i] == ' ') ++i;
    std::string& item = items.emplace_back();
    if (i < n && text[i] == '"') {
      const std::size_t opening = i++;
      bool closed = false;
      while (i < n && !closed) {
        if (text[i] != '"') {
          item.push_back(text[i++]);
        } else if (i + 1 < n && text[i + 1] == '"') {
          item.push_back('"');
          i += 2;
        } else {
          closed = true;
          ++i;
        }
      }
      if (!closed) {
        message = "the quote at column " + std::to_string(opening + 1) + " is not closed";
        return false;
      }
      while (i < n && text[i] == ' ') ++i;
      if (i < n && text[i] != separator) {
        message = "text after the closing quote at column " + std::to_string(i + 1);
        return false;
      }
    } else {
      while (i < n && text[i] != separator) item.push_back(text[i++]);
      while (!item.empty() && item.back() == ' ') item.pop_back();
    }
    if (i >= n) return true;
    ++i;  // the separator
  }
}

}  // namespace onecommand
