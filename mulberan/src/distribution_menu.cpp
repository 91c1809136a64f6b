// The distribution sub-menu: the last calculator used during this visit is
// offered again as the default, and an empty answer takes it.
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"

namespace mulberan {

namespace {

void run_calculator(std::int32_t choice, console::Unit& in_unit, console::Unit& out_unit) {
  switch (choice) {
    case 2:
      normal_calculator(in_unit, out_unit);
      break;
    case 3:
      t_calculator(in_unit, out_unit);
      break;
    case 4:
      chisq_calculator(in_unit, out_unit);
      break;
    case 5:
      f_calculator(in_unit, out_unit);
      break;
    default:
      break;
  }
}

}  // namespace

void distribution_menu(console::Unit& in_unit, console::Unit& out_unit) {
  std::int32_t default_choice = 2;
  for (;;) {
    console::write_formatted(out_unit, formats::kDistributionOptions);
    // Blanks are ignored in the field, so an empty answer reads as 0: the
    // default. 1 returns; 2 to 5 (a fraction too) choose a calculator.
    float answer = 0.0f;
    console::ask_number_field(
        in_unit, out_unit, console::Question(formats::kPickOneDefault, default_choice),
        console::Recovery::failure, answer,
        [&] { return answer == 0.0f || answer == 1.0f || (answer >= 2.0f && answer <= 5.0f); });
    if (answer == 1.0f) return;
    // A choice of 2 to 5 becomes the default, truncated toward zero.
    if (answer != 0.0f) default_choice = static_cast<std::int32_t>(answer);
    run_calculator(default_choice, in_unit, out_unit);
  }
}

}  // namespace mulberan
