// choose_seeds: the three seeds of the generator, typed or taken from the
// time of day.
#include "console/dialogue.h"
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

  if (console::ask_yes(in_unit, out_unit, formats::kSeedsQuestion, Recovery::failure)) {
    console::ask_numbers(
        in_unit, out_unit, formats::kEnterSeeds, Recovery::failure, {seed1, seed2, seed3},
        [&] { return is_typed_seed(seed1) && is_typed_seed(seed2) && is_typed_seed(seed3); });
    return;
  }

  clock_seeds(time_of_day_text(clock()), seed1, seed2, seed3);
}

}  // namespace torlesk
