// Every prompt, message and result layout of the toolkit's menu, distribution
// calculators and correlation dialogues, in the edit notation.
#pragma once

#include "console/format_text.h"

namespace mulberan::formats {

using console::FormatText;

// ---- The banner and the main menu -----------------------------------------
// Each text line is centred on column 39.5 of the record, as the program name.
inline constexpr FormatText kBanner{
    "(//35X,'MULBERAN'/34X,'Carrowmede'/34X,'Version 1.0'/31X,'February 16, 1985'/"
    "/16X,'A toolkit of everyday statistical calculations'"
    "/19X,'Normal, t, chi-square and F distributions'"
    "/16X,'Contingency tables, Mantel-Haenszel and McNemar'"
    "/15X,'Confidence limits and comparison of correlations'"
    "/17X,'Bartholomew''s test for increasing proportions'//)"};
inline constexpr FormatText kMainOptions{
    "(/' Your options are:'//'   1 -- EXIT'/'   2 -- distribution functions'/"
    "'   3 -- independence in ','two-dimensional contingency tables'/"
    "'   4 -- Mantel-Haenszel test / odds ratios'/'   5 -- McNemar''s test'/"
    "'   6 -- correlation coefficients'/"
    "'   7 -- Bartholomew''s test for increasing proportions'/)"};
inline constexpr FormatText kPickOne{"(' Pick one:  '$)"};

// ---- Distribution calculators ---------------------------------------------
inline constexpr FormatText kDistributionOptions{
    "(/' Which distribution ?:'//'        1 -- RETURN to main menu'/"
    "'        2 -- standard normal'/'        3 -- Student''s t'/"
    "'        4 -- chi-square'/'        5 -- F'//)"};
inline constexpr FormatText kPickOneDefault{"(' Pick one [',I1,']:  '$)"};
inline constexpr FormatText kRealField{"(BN,F18.0)"};

inline constexpr FormatText kNormalOptions{
    "(/' 1 -- from statistic to probability'/' 2 -- from probability to statistic'/)"};
inline constexpr FormatText kChisqOptions{
    "(/' 1 -- from statistic to percentile'/' 2 -- from percentile to statistic'/)"};
inline constexpr FormatText kPickOneIndented{"('                          Pick one:  '$)"};

inline constexpr FormatText kEnterStatistic{"(/' Enter statistic:  '$)"};
inline constexpr FormatText kEnterUpperTailProbability{"(/' Enter upper tail probability:  '$)"};
inline constexpr FormatText kTails{
    "(/25X,'Upper tail = ',F7.4,/25X,'Lower tail = ',F7.4,/25X,'Two-tailed = ',F7.4)"};
inline constexpr FormatText kQuantile{"(/' Quantile = ',G12.5)"};

inline constexpr FormatText kEnterDegreesOfFreedomFirst{"(/' Enter degrees of freedom:  '$)"};
inline constexpr FormatText kEnterDegreesOfFreedom{"(' Enter degrees of freedom:  '$)"};
inline constexpr FormatText kEnterTStatistic{"(' Enter t-statistic:  '$)"};
inline constexpr FormatText kEnterChisqStatistic{"(' Enter chi-square statistic:  '$)"};
inline constexpr FormatText kEnterUpperTailPValue{"(/' Enter P-value (upper tail):  '$)"};
inline constexpr FormatText kUpperTailPValue{"(/' P-value (upper tail) =',F8.5)"};
inline constexpr FormatText kPercentile{"(/' Percentile = ',G12.5)"};

inline constexpr FormatText kEnterNumeratorDegreesOfFreedom{
    "(/' Enter numerator degrees of freedom:  '$)"};
inline constexpr FormatText kEnterDenominatorDegreesOfFreedom{
    "(' Enter denominator degrees of freedom:  '$)"};
inline constexpr FormatText kEnterFStatistic{"(' Enter F-statistic:  '$)"};

// ---- Correlation coefficients ---------------------------------------------
inline constexpr FormatText kCorrelationOptions{
    "(/'   1 -- confidence interval for a single ' 'correlation coefficient'/"
    "'   2 -- compare two independent correlation ' 'coefficients'//' Pick one:  ',$)"};
inline constexpr FormatText kOneCharacter{"(A1)"};

inline constexpr FormatText kEnterConfidenceLevel{"(/' Enter confidence level:  '$)"};
inline constexpr FormatText kEnterSampleCorrelation{
    "(' Enter sample correlation coefficient:  '$)"};
inline constexpr FormatText kEnterNumberOfObservations{"(' Enter number of observations:  '$)"};
inline constexpr FormatText kConfidenceInterval{
    "(' The ',F4.1,'-% confidence interval is (',F7.4,', ',F7.4,')')"};

inline constexpr FormatText kEnterFirstCorrelation{"(/' Enter first correlation coefficient:  '$)"};
inline constexpr FormatText kEnterFirstSampleSize{"(' Enter first sample size:  '$)"};
inline constexpr FormatText kEnterSecondCorrelation{"(' Enter second correlation coefficient:  '$)"};
inline constexpr FormatText kEnterSecondSampleSize{"(' Enter second sample size:  '$)"};
inline constexpr FormatText kComparison{
    "(/' Test statistic = ',G12.5,'      P-value = ',F5.3)"};

}  // namespace mulberan::formats
