// Asking a question answered yes or no: "Y" or "y" is yes, any other
// character (a blank line too) is no.
#include "console/dialogue.h"

namespace console {

bool ask_yes(Unit& in_unit, Unit& out_unit, const Question& question, Recovery recovery,
             Unreadable unreadable) {
  for (;;) {
    question.write(out_unit);
    char answer = ' ';
    if (read_formatted(in_unit, kOneCharacter, recovery, answer) == ReadStatus::ok) {
      return answer == 'Y' || answer == 'y';
    }
    if (unreadable == Unreadable::give_back) return false;
  }
}

}  // namespace console
