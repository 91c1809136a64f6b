// scale_at_power: the data scaled to whole numbers by the dialogue's own
// scale_observations, its power-of-10 question answered with k, so that the
// batch tests see the very whole numbers the dialogue would.
#include <sstream>
#include <string>

#include "kervantis/batch.h"

namespace kervantis {

void scale_at_power(const Observations& observations, Observations& scaled, std::int32_t n,
                    std::int32_t k) {
  std::istringstream answer(std::to_string(k) + "\n");
  std::ostringstream screen;  // the question and the echoed answer, not shown
  console::Console console(answer, screen, screen, {}, false);
  float power = 0.0f;
  console::run_dialogue(console, [&](console::Console& c) {
    scale_observations(c.user(), c.user(), observations, scaled, n, power);
  });
}

}  // namespace kervantis
