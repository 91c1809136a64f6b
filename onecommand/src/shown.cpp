// shown: a field quoted for a one-line message.
#include <string>

#include "onecommand/input_error.h"

namespace onecommand {

std::string shown(std::string_view field) {
  constexpr std::size_t longest_shown = 40;
  std::string text = "\"";
  for (char c : field.substr(0, longest_shown)) {
    text.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
  }
  if (field.size() > longest_shown) text.append("...");
  text.push_back('"');
  return text;
}

}  // namespace onecommand
