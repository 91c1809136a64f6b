// Asking for one number typed in a field: a whole number under "(BN,I10)",
// a real under "(BN,F18.0)".
#include "console/dialogue.h"

namespace console {

ReadStatus ask_number_field(Unit& in_unit, Unit& out_unit, const Question& question,
                            Recovery recovery, ReadItem number,
                            const std::function<bool()>& check) {
  const FormatText field =
      number.kind() == ItemKind::integer ? FormatText(kWholeNumberField) : FormatText(kRealField);
  const ReadItem items[] = {number};
  for (;;) {
    question.write(out_unit);
    if (read_formatted(in_unit, field, recovery, items) != ReadStatus::ok) continue;
    if (!check || check()) return ReadStatus::ok;
  }
}

}  // namespace console
