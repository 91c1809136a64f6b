// Main-menu option 2: the distribution sub-menu and its four calculators.
#pragma once

#include "console/console.h"

namespace mulberan {

// The sub-menu loop; offers the last calculator used as its default and
// returns to the main menu on choice 1.
void distribution_menu(console::Unit& in_unit, console::Unit& out_unit);

// Standard normal: statistic to tail probabilities, or upper-tail
// probability to quantile.
void normal_calculator(console::Unit& in_unit, console::Unit& out_unit);

// Student's t: statistic and whole d.f. to tail probabilities.
void t_calculator(console::Unit& in_unit, console::Unit& out_unit);

// Chi-square: statistic to upper-tail P-value, or upper-tail P-value to
// percentile.
void chisq_calculator(console::Unit& in_unit, console::Unit& out_unit);

// F: statistic and both d.f. to the upper-tail P-value.
void f_calculator(console::Unit& in_unit, console::Unit& out_unit);

}  // namespace mulberan
