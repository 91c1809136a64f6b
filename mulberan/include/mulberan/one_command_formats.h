// The lines of the one-command mode's text output that the dialogues do not
// have, in the edit notation, beside the dialogues' own (formats.h,
// table_formats.h).
#pragma once

#include "console/format_text.h"

namespace mulberan::one_command_formats {

using console::format_text;

// The lower tail after the dialogue's upper-tail line (chi-square, F).
inline constexpr auto kLowerTailPValue = format_text<"(' P-value (lower tail) =',F8.5)">;

// The Pearson line for d.f. beyond the dialogue's three positions.
inline constexpr auto kPearsonResultWide = format_text<
    "(/'  Pearson chi-square equals ',G11.4,' with',I11,' d.f.  (P-value = ',F7.5,')')">;

// The expected counts, one line per row of the table.
inline constexpr auto kExpectedCounts = format_text<"(/'  Expected counts:')">;
inline constexpr auto kExpectedRow = format_text<"(2X,10G12.5)">;

// Bartholomew's fitted proportions, one line per ten groups.
inline constexpr auto kFittedProportions = format_text<"(/' Fitted proportions:')">;
inline constexpr auto kFittedRow = format_text<"(1X,10F8.4)">;

}  // namespace mulberan::one_command_formats
