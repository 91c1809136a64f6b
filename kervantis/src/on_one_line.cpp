// on_one_line: a name from the file as one line of the output or of a problem
// shows it: a line end or other control character of a quoted field becomes
// "?".
#include "kervantis/batch.h"

namespace kervantis {

std::string on_one_line(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

}  // namespace kervantis
