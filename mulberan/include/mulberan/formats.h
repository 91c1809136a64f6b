// Every prompt, message and result layout of the toolkit's menu, distribution
// calculators and correlation dialogues, in the edit notation.
#pragma once

#include "console/format_text.h"

namespace mulberan::formats {

using console::format_text;

// ---- The banner and the main menu -----------------------------------------
// Each text line is centred on column 39.5 of the record, as the program name.
inline constexpr auto kBanner = format_text<
    "(//35X,'MULBERAN'/34X,'Carrowmede'/34X,'Version 1.0'/31X,'February 16, 1985'/"
    "/16X,'A toolkit of everyday statistical calculations'"
    "/19X,'Normal, t, chi-square and F distributions'"
    "/16X,'Contingency tables, Mantel-Haenszel and McNemar'"
    "/15X,'Confidence limits and comparison of correlations'"
    "/17X,'Bartholomew''s test for increasing proportions'//)">;
// The options list is made from the menu's table of options (toolkit_main.cpp).
inline constexpr auto kPickOne = format_text<"(' Pick one:  '$)">;

// ---- Distribution calculators ---------------------------------------------
// The calculators' list is made from the sub-menu's table (distribution_menu.cpp).
inline constexpr auto kPickOneDefault = format_text<"(' Pick one [',I1,']:  '$)">;

// The opening slash leaves an empty line above the list and the closing slash one below it, so a
// prompt written next starts on a fresh line.
inline constexpr auto kNormalOptions =
    format_text<"(/' 1 -- from statistic to probability'/' 2 -- from probability to statistic'/)">;
inline constexpr auto kChisqOptions =
    format_text<"(/' 1 -- from statistic to percentile'/' 2 -- from percentile to statistic'/)">;
inline constexpr auto kPickOneIndented = format_text<"('                          Pick one:  '$)">;

// A leading slash sets off the first question of a dialogue with an empty line; ask_numbers writes
// the whole prompt again after an unreadable answer, so that empty line comes back too. The
// closing $ holds the cursor on the prompt's line for the answer.
inline constexpr auto kEnterStatistic = format_text<"(/' Enter statistic:  '$)">;
inline constexpr auto kEnterUpperTailProbability =
    format_text<"(/' Enter upper tail probability:  '$)">;
inline constexpr auto kTails =
    format_text<"(/25X,'Upper tail = ',F7.4,/25X,'Lower tail = ',F7.4,/25X,'Two-tailed = ',F7.4)">;
// G12.5 keeps five significant digits and changes form with the size of the value: 1.96 prints as
// 1.9600 followed by four blanks, while a magnitude below 0.1 takes an exponent.
inline constexpr auto kQuantile = format_text<"(/' Quantile = ',G12.5)">;

// Same words as kEnterDegreesOfFreedom; only the slash differs, for use where this question comes
// first and needs the empty line above it.
inline constexpr auto kEnterDegreesOfFreedomFirst =
    format_text<"(/' Enter degrees of freedom:  '$)">;
inline constexpr auto kEnterDegreesOfFreedom = format_text<"(' Enter degrees of freedom:  '$)">;
inline constexpr auto kEnterTStatistic = format_text<"(' Enter t-statistic:  '$)">;
inline constexpr auto kEnterChisqStatistic = format_text<"(' Enter chi-square statistic:  '$)">;
inline constexpr auto kEnterUpperTailPValue = format_text<"(/' Enter P-value (upper tail):  '$)">;
// No blank is needed after the equals sign, because a probability takes seven of the eight places:
// 0.05 prints as a blank and 0.05000. The one-command kLowerTailPValue has the same label length
// and field, so the two lines align only while both keep them.
inline constexpr auto kUpperTailPValue = format_text<"(/' P-value (upper tail) =',F8.5)">;
inline constexpr auto kPercentile = format_text<"(/' Percentile = ',G12.5)">;

inline constexpr auto kEnterNumeratorDegreesOfFreedom =
    format_text<"(/' Enter numerator degrees of freedom:  '$)">;
inline constexpr auto kEnterDenominatorDegreesOfFreedom =
    format_text<"(' Enter denominator degrees of freedom:  '$)">;
inline constexpr auto kEnterFStatistic = format_text<"(' Enter F-statistic:  '$)">;

// ---- Correlation coefficients ---------------------------------------------
inline constexpr auto kCorrelationOptions = format_text<
    "(/'   1 -- confidence interval for a single ' 'correlation coefficient'/"
    "'   2 -- compare two independent correlation ' 'coefficients'//' Pick one:  ',$)">;

inline constexpr auto kEnterConfidenceLevel = format_text<"(/' Enter confidence level:  '$)">;
// The limits need r strictly between -1 and 1: correlation_limits takes the log of (r + 1) / (1 -
// r), which divides by 0 at r = 1 and takes the log of 0 at r = -1.
inline constexpr auto kEnterSampleCorrelation =
    format_text<"(' Enter sample correlation coefficient:  '$)">;
// One observation is not enough, since correlation_limits divides by powers of count - 1.
inline constexpr auto kEnterNumberOfObservations =
    format_text<"(' Enter number of observations:  '$)">;
// Takes the level as a percentage, then the lower and upper limits. F4.1 is exactly filled by
// 95.0, while anything rounding to 100.0 needs five places and overflows the field. F7.4 is just
// wide enough for -1.0000, the longest value a correlation can print.
inline constexpr auto kConfidenceInterval =
    format_text<"(' The ',F4.1,'-% confidence interval is (',F7.4,', ',F7.4,')')">;

inline constexpr auto kEnterFirstCorrelation =
    format_text<"(/' Enter first correlation coefficient:  '$)">;
// Both sample sizes must exceed 3, because correlation_difference divides by n1 - 3 and n2 - 3
// under its square root.
inline constexpr auto kEnterFirstSampleSize = format_text<"(' Enter first sample size:  '$)">;
inline constexpr auto kEnterSecondCorrelation =
    format_text<"(' Enter second correlation coefficient:  '$)">;
inline constexpr auto kEnterSecondSampleSize = format_text<"(' Enter second sample size:  '$)">;
// F5.3 has no place for a sign and shows a P-value below 0.0005 as 0.000.
inline constexpr auto kComparison =
    format_text<"(/' Test statistic = ',G12.5,'      P-value = ',F5.3)">;

}  // namespace mulberan::formats
