// The toolkit's banner and main menu: list the options, read a choice, run
// the dialogue of that option and come back, until the user picks EXIT.
#include <cstdint>

#include "console/dialogue.h"
#include "mulberan/correlation.h"
#include "mulberan/distribution_calculators.h"
#include "mulberan/formats.h"
#include "mulberan/mulberan.h"
#include "mulberan/table_analyses.h"
#include "probability/domain_stop.h"

namespace mulberan {

namespace {

// The options of the main menu, 1 (EXIT) to 7.
constexpr std::int32_t number_of_options = 7;

// What the main menu keeps for the run.
struct ToolkitState {
  std::int32_t choice = 0;
};

void run_option(std::int32_t choice, console::Unit& in_unit, console::Unit& out_unit) {
  switch (choice) {
    case 2:
      distribution_menu(in_unit, out_unit);
      break;
    case 3:
      contingency_test(in_unit, out_unit);
      break;
    case 4:
      mantel_haenszel_test(in_unit, out_unit);
      break;
    case 5:
      mcnemar_test(in_unit, out_unit);
      break;
    case 6:
      correlation_menu(in_unit, out_unit);
      break;
    case 7:
      bartholomew_test(in_unit, out_unit);
      break;
    default:
      break;
  }
}

}  // namespace

void toolkit_main(console::Console& console) try {
  ToolkitState state;
  console::Unit& in_unit = console.user();
  console::Unit& out_unit = console.user();

  console::write_formatted(out_unit, formats::kBanner);
  for (;;) {
    console::write_formatted(out_unit, formats::kMainOptions);
    // A choice that is not a readable integer shows the whole list again; a
    // readable one outside the options only the prompt.
    if (console::ask_number(in_unit, out_unit, formats::kPickOne, console::Recovery::failure,
                            state.choice, 1, number_of_options,
                            console::Unreadable::give_back) != console::ReadStatus::ok) {
      continue;
    }
    if (state.choice == 1) console::stop_with_message(" ");
    run_option(state.choice, in_unit, out_unit);
  }
} catch (const probability::DomainStop& stop) {
  // The one place a probability function's domain stop becomes the run's
  // stop, with its two-character number ("40" for an F with 0 d.f.).
  console::stop_with_message(stop.text());
}

}  // namespace mulberan
