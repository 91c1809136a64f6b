// shown_name: a name as a message or a heading shows it, cut when long.
#include "onecommand/shown_text.h"

namespace onecommand {

std::string shown_name(std::string_view text) {
  // The end of the first longest_shown characters (a byte that is not part
  // of valid UTF-8 is a character of its own, as it is shown).
  std::size_t end = 0;
  std::size_t characters = 0;
  while (end < text.size() && characters < longest_shown) {
    const std::size_t length = utf8_sequence(text.substr(end));
    end += length == 0 ? 1 : length;
    ++characters;
  }
  std::string shown = on_one_line(text.substr(0, end));
  if (end < text.size()) shown.append("...");
  return shown;
}

}  // namespace onecommand
