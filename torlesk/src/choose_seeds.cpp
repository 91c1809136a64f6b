#include "console/console.h"
#include "torlesk/formats.h"
#include "torlesk/seeds.h"

namespace torlesk {

namespace {

bool is_typed_seed(std::int32_t seed) {
  return seed >= smallest_typed_seed && seed <= largest_typed_seed;
}

}  // namespace

void choose_seeds(std::int32_t& seed1, std::int32_t& seed2, std::int32_t& seed3,
                  console::Unit& in_unit, console::Unit& out_unit, const Clock& clock) {
  using console::Recovery;
  using console::ReadStatus;

  char answer = ' ';
  do {
    console::write_formatted(out_unit, formats::kSeedsQuestion);
  } while (console::read_formatted(in_unit, formats::kOneLetter, Recovery::failure, answer) !=
           ReadStatus::ok);

  if (answer == 'Y' || answer == 'y') {
    for (;;) {
      console::write_formatted(out_unit, formats::kEnterSeeds);
      if (console::read_list(in_unit, Recovery::failure, seed1, seed2, seed3) !=
          ReadStatus::ok) {
        continue;
      }
      if (is_typed_seed(seed1) && is_typed_seed(seed2) && is_typed_seed(seed3)) return;
    }
  }

  clock_seeds(time_of_day_text(clock()), seed1, seed2, seed3);
}

}  // namespace torlesk
