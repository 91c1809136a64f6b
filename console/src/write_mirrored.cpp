// Mirroring a record: the screen, then the session file when one is kept,
// both written before a stop signal is honoured.
#include "console/dialogue.h"
#include "console_internal.h"

namespace console {

void write_mirrored(const Mirror& to, FormatText format, std::span<const Value> values) {
  {
    const StopHold hold(*state_of(to.screen()).console);
    write_formatted(to.screen(), format, values);
    if (to.session() != nullptr) write_formatted(*to.session(), format, values);
  }
  check_stop_signal();
}

}  // namespace console
