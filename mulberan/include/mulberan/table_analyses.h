// The four dialogues of the toolkit on tables of counts.
#pragma once

#include "console/console.h"

namespace mulberan {

// Pearson's chi-square test of independence in an r x c table (Yates's
// correction for 2 x 2).
void contingency_dialogue(console::Unit& in_unit, console::Unit& out_unit);

// Mantel-Haenszel test over 2 x 2 strata, with the common odds ratio and its
// confidence interval.
void mantel_haenszel_dialogue(console::Unit& in_unit, console::Unit& out_unit);

// McNemar's test for a paired 2 x 2 table.
void mcnemar_dialogue(console::Unit& in_unit, console::Unit& out_unit);

// Bartholomew's test for increasing proportions over ordered columns.
void bartholomew_dialogue(console::Unit& in_unit, console::Unit& out_unit);

}  // namespace mulberan
