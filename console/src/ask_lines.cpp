// Asking for texts one per line: the question once, then each text takes its
// own typed line; a line that cannot be read asks for all of them again.
#include "console/dialogue.h"

namespace console {

ReadStatus ask_lines(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                     std::size_t count, const std::function<ReadItem(std::size_t)>& line_at) {
  for (;;) {
    question.write(out_unit);
    std::size_t read = 0;
    while (read < count) {
      const ReadItem line[] = {line_at(read)};
      if (read_formatted(in_unit, kWholeLine, recovery, line) != ReadStatus::ok) break;
      ++read;
    }
    if (read == count) return ReadStatus::ok;
  }
}

}  // namespace console
