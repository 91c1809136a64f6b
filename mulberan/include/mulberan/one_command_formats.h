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

// The Mantel-Haenszel lines of the dialogue without its interval, when a
// zero cell (allowed under --exact) leaves the interval undefined.
inline constexpr auto kMantelHaenszelWithoutInterval = format_text<
    "(/' Common odds ratio = ',G12.5/' Mantel-Haenszel chi-square statistic = ',G11.4/"
    "' P-value = ',F6.4)">;

// The exact tests, after the dialogue's lines: the test and its
// alternative, the P of it, both one-sided P; for an odds ratio its
// conditional maximum-likelihood estimate and exact interval. The figures
// come as texts (4 significant digits, "inf", a P below the double range
// from its logarithm).
inline constexpr auto kExactPValue = format_text<"(/' ',A,' (',A,'): P-value = ',A)">;
inline constexpr auto kOneSidedPValuesApart =
    format_text<"(/' One-sided P-values: less ',A,', greater ',A)">;
inline constexpr auto kOneSidedPValues =
    format_text<"(' One-sided P-values: less ',A,', greater ',A)">;
inline constexpr auto kConditionalOddsRatio =
    format_text<"(' Conditional maximum-likelihood odds ratio = ',A)">;
inline constexpr auto kExactInterval = format_text<
    "(' Exact ',A,'-% confidence interval (',A,') for the odds ratio: (',A,', ',A,')')">;

// The conventions the dialogue's lines do not name, after them.
inline constexpr auto kMcNemarConvention =
    format_text<"(/' The statistic is continuity-corrected: (|b - c| - 1)^2 / (b + c).')">;
inline constexpr auto kMantelHaenszelConventions = format_text<
    "(/' The statistic is continuity-corrected: (|sum(a - E a)| - 0.5)^2 / sum(var a).'"
    "/' The interval is Woolf''s, centred on the weighted mean log odds ratio,'"
    "/' not on the common odds ratio above.')">;
inline constexpr auto kCorrelationIntervalConvention = format_text<
    "(/' The interval is from a series for Fisher''s z in powers of 1/sqrt(n - 1),'"
    "/' not the normal approximation z +- u/sqrt(n - 3).')">;

inline constexpr auto kCorrelationNormalConvention = format_text<
    "(/' The interval is the normal approximation z +- u/sqrt(n - 3) for Fisher''s z.')">;

// A figure that its field above shows as zeros or asterisks, in full
// ("P-value 1.862e-09"), after an empty line.
inline constexpr auto kFigureInFull = format_text<"(1X,A)">;

}  // namespace mulberan::one_command_formats
