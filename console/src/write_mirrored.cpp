// Mirroring a record of values known only at run time (a listing row of a
// run-time length): the screen, then the session file when one is kept.
#include "console/dialogue.h"

namespace console {

void write_mirrored(const Mirror& to, FormatText format, std::span<const Value> values) {
  write_formatted(to.screen(), format, values);
  if (to.session() != nullptr) write_formatted(*to.session(), format, values);
}

}  // namespace console
