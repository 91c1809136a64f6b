// The toolkit's banner and main menu: list the options, read a choice, run
// the dialogue of that option and come back, until the user picks EXIT.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "console/dialogue.h"
#include "menu_list.h"
#include "mulberan/correlation.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "mulberan/mulberan.h"
#include "mulberan/table_analyses.h"
#include "probability/domain_stop.h"

namespace mulberan {

namespace {

// The options of the main menu after EXIT, numbered from 2 in the order of
// the table; adding an analysis is adding a row.
constexpr MenuOption menu_options[] = {
    {"distribution functions", distribution_menu},
    {"independence in two-dimensional contingency tables", contingency_dialogue},
    {"Mantel-Haenszel test / odds ratios", mantel_haenszel_dialogue},
    {"McNemar''s test", mcnemar_dialogue},
    {"correlation coefficients", correlation_menu},
    {"Bartholomew''s test for increasing proportions", bartholomew_dialogue},
};

// The options of the main menu, 1 (EXIT) and one for each row.
constexpr std::int32_t number_of_options = 1 + static_cast<std::int32_t>(std::size(menu_options));

// The options list: "(/' Your options are:'//'   1 -- EXIT'/'   2 -- ...'/ ... /)".
constexpr MenuListLayout kMainLayout = {"(/' Your options are:'//'   1 -- EXIT'", "   ", "/)"};
constexpr const auto& kMainOptions = menu_list<kMainLayout, menu_options>;

// What the main menu keeps for the run.
struct ToolkitState {
  std::int32_t choice = 0;
};

}  // namespace

void toolkit_main(console::Console& console) try {
  ToolkitState state;
  console::Unit& in_unit = console.user();
  console::Unit& out_unit = console.user();

  console::write_formatted(out_unit, formats::kBanner);
  for (;;) {
    console::write_formatted(out_unit, kMainOptions);
    // A choice that is not a readable integer shows the whole list again; a
    // readable one outside the options only the prompt.
    if (console::ask_number(in_unit, out_unit, formats::kPickOne, console::Recovery::failure,
                            state.choice, 1, number_of_options,
                            console::Unreadable::give_back) != console::ReadStatus::ok) {
      continue;
    }
    if (state.choice == 1) console::stop_with_message(" ");
    menu_options[static_cast<std::size_t>(state.choice - 2)].dialogue(in_unit, out_unit);
  }
} catch (const probability::DomainStop& stop) {
  // The one place a probability function's domain stop becomes the run's
  // stop, with its two-character number ("40" for an F with 0 d.f.).
  console::stop_with_message(stop.text());
}

}  // namespace mulberan
