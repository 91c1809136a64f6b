// The correlation sub-menu: one character, 1 or 2, else the whole list again.
#include "console/dialogue.h"
#include "mulberan/correlation.h"
#include "mulberan/formats.h"

namespace mulberan {

void correlation_menu(console::Unit& in_unit, console::Unit& out_unit) {
  const char answer = console::ask_letter(in_unit, out_unit, formats::kCorrelationOptions, "12",
                                          console::Recovery::failure);
  if (answer == '1') {
    correlation_interval(in_unit, out_unit);
  } else {
    correlation_compare(in_unit, out_unit);
  }
}

}  // namespace mulberan
