// Asking for free-form numbers: the question, one read into the caller's
// variables, the check, and the question again until the answer passes.
#include "console/dialogue.h"

namespace console {

ReadStatus ask_numbers(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
                       std::span<const ReadItem> numbers, const std::function<bool()>& check,
                       Unreadable unreadable) {
  for (;;) {
    question.write(out_unit);
    const ReadStatus status = read_list(in_unit, recovery, numbers);
    if (status != ReadStatus::ok) {
      if (unreadable == Unreadable::give_back) return status;
      continue;
    }
    if (!check || check()) return ReadStatus::ok;
  }
}

}  // namespace console
