// The distribution sub-menu: the last calculator used during this visit is
// offered again as the default, and an empty answer takes it.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "console/dialogue.h"
#include "menu_list.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"

namespace mulberan {

namespace {

// The calculators of the sub-menu after RETURN, numbered from 2 in the order
// of the table.
constexpr MenuOption calculators[] = {
    {"standard normal", normal_calculator},
    {"Student''s t", t_calculator},
    {"chi-square", chisq_calculator},
    {"F", f_calculator},
};

// The highest choice, 1 (RETURN) and one for each row.
constexpr std::int32_t last_choice = 1 + static_cast<std::int32_t>(std::size(calculators));

// "(/' Which distribution ?:'//'        1 -- RETURN to main menu'/ ... //)".
constexpr MenuListLayout kDistributionLayout = {
    "(/' Which distribution ?:'//'        1 -- RETURN to main menu'", "        ", "//)"};
constexpr const auto& kDistributionOptions = menu_list<kDistributionLayout, calculators>;

}  // namespace

void distribution_menu(console::Unit& in_unit, console::Unit& out_unit) {
  std::int32_t default_choice = 2;
  for (;;) {
    console::write_formatted(out_unit, kDistributionOptions);
    // Blanks are ignored in the field, so an empty answer reads as 0: the
    // default. 1 returns; 2 to 5 (a fraction too) choose a calculator.
    float answer = 0.0f;
    console::ask_number_field(
        in_unit, out_unit, console::Question(formats::kPickOneDefault, default_choice),
        console::Recovery::failure, answer, [&] {
          return answer == 0.0f || answer == 1.0f ||
                 (answer >= 2.0f && answer <= static_cast<float>(last_choice));
        });
    if (answer == 1.0f) return;
    // A choice of 2 to 5 becomes the default, truncated toward zero.
    if (answer != 0.0f) default_choice = static_cast<std::int32_t>(answer);
    calculators[static_cast<std::size_t>(default_choice - 2)].dialogue(in_unit, out_unit);
  }
}

}  // namespace mulberan
