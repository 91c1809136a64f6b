// The correlation sub-menu: one character, 1 or 2, else the whole list again.
#include "mulberan/correlation.h"
#include "mulberan/formats.h"

namespace mulberan {

void correlation_menu(console::Unit& in_unit, console::Unit& out_unit) {
  for (;;) {
    console::write_formatted(out_unit, formats::kCorrelationOptions);
    char answer = ' ';
    if (console::read_formatted(in_unit, formats::kOneCharacter, console::Recovery::failure,
                                answer) != console::ReadStatus::ok) {
      continue;
    }
    if (answer == '1') {
      correlation_interval(in_unit, out_unit);
      return;
    }
    if (answer == '2') {
      correlation_compare(in_unit, out_unit);
      return;
    }
  }
}

}  // namespace mulberan
