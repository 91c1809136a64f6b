// Asking for one of the letters offered: the first character of the typed
// line, a small letter taken for its capital, anything else asked again.
#include "console/dialogue.h"

namespace console {

char ask_letter(Unit& in_unit, Unit& out_unit, const Question& question, std::string_view offered,
                Recovery recovery) {
  for (;;) {
    question.write(out_unit);
    char answer = ' ';
    if (read_formatted(in_unit, kOneCharacter, recovery, answer) != ReadStatus::ok) continue;
    if (answer >= 'a' && answer <= 'z') answer = static_cast<char>(answer - 'a' + 'A');
    for (const char letter : offered) {
      if (answer == letter) return letter;
    }
  }
}

}  // namespace console
