// Every prompt, message and result layout of KERVANTIS, in the edit notation.
#pragma once

#include "console/format_text.h"

namespace kervantis::formats {

using console::FormatText;

// ---- Banner and problem loop -----------------------------------------------
// Each line is centred on column 40 of the record, as the version line.
inline constexpr FormatText kBanner{
    "(//35X,'KERVANTIS'/20X,'A Program for Exact Randomization Tests'/34X,'Version 1.0'/"
    "31X,'December 10, 1985'/"
    "/19X,'Exact two-sided P-values by randomization'"
    "/18X,'Paired data: sign test, Wilcoxon signed-rank'"
    "/19X,'and Pitman''s tests, with Student''s t-test'"
    "/16X,'Two samples: Wilcoxon-Mann-Whitney and Pitman''s'"
    "/21X,'tests, with the pooled-variance t-test'//)"};
inline constexpr FormatText kContinue{"(//' Do you wish to continue?  (Y or N):  '$)"};
inline constexpr FormatText kPowerOfTen{"(' Multiply data by what integer power of 10?  '$)"};

// ---- Reading answers ---------------------------------------------------------
inline constexpr FormatText kOneCharacter{"(A1)"};
inline constexpr FormatText kWholeLine{"(A)"};

// ---- Data acquisition --------------------------------------------------------
inline constexpr FormatText kPairedOrIndependent{
    "(/' Does this problem involve paired data (P)'/"
    "'            or two independent samples (I)?  ',$)"};
inline constexpr FormatText kKeyboardOrFile{
    "(/' Will data be entered through the keyboard (K)'/"
    "'             or read from an external file (F)?  '$)"};
inline constexpr FormatText kGroupSizes{"(' Enter number of observations in each group:  '$)"};
inline constexpr FormatText kPairsOrDifferences{
    "(/' Will you be entering pairs (P) or ','differences (D)?:  '$)"};
inline constexpr FormatText kNumberOfObservations{"(/' Enter the number of observations:  '$)"};
inline constexpr FormatText kEnterData{"(/' Enter data:  '$)"};
inline constexpr FormatText kNumberOfPairs{"(/' Enter the number of pairs:  '$)"};
inline constexpr FormatText kEnterPairs{"(/' Enter data, one pair at a time:')"};
inline constexpr FormatText kReenterPair{"(' Error... re-enter pair:')"};
inline constexpr FormatText kEnterFilename{"(/' Enter filename:  '$)"};
inline constexpr FormatText kNumberOfVariables{
    "(' Enter the number of variables in the file:  '$)"};
inline constexpr FormatText kFilePairsOrDifferences{
    "(' Does the files contain paired values (P)',' or differences (D)?:  '$)"};
inline constexpr FormatText kVariableToAnalyze{
    "(' Enter the number of the variable to be analyzed:  '$)"};
inline constexpr FormatText kGroupingVariable{
    "(' Enter the number of the grouping variable ','(0, if none):  '$)"};
inline constexpr FormatText kWhichPaired{"(' Which variables are paired?:  '$)"};
inline constexpr FormatText kGroupSizeReport{
    "(/' ** Sum of group sizes is',I4,'.  File contains',I4,' observations.')"};
// A grouping-variable file that holds no complete case.
inline constexpr FormatText kNoCompleteCase{"(/' ** The file contains no complete case.')"};

// ---- Limit reports -----------------------------------------------------------
inline constexpr FormatText kStorageReport{
    "(/' ** Your data set requires a storage array of',I8,' elements.'/"
    "'    At present, the array contains',I7,' elements.'/)"};
inline constexpr FormatText kObservationsReport{
    "(/' ** Too many observations.'/'    Your data set contains',I4/"
    "'    The program is configured to handle,'I4/)"};

// ---- Results -----------------------------------------------------------------
inline constexpr FormatText kSignTest{"(/' Sign test:  P-value =',F7.4)"};
inline constexpr FormatText kWilcoxonSignedRank{"(' Wilcoxon signed-rank test:  P-value =',F7.4)"};
inline constexpr FormatText kPitman{"(' Pitman randomization test:  P-value =',F7.4)"};
inline constexpr FormatText kWilcoxonMannWhitney{
    "(/' Wilcoxon-Mann-Whitney test:  P-value =',F7.4)"};
inline constexpr FormatText kTStatistic{
    "(' Student''s t-statistic = ',G11.4,' with',I3,' d.f.  (P-value =',F7.4,')')"};
inline constexpr FormatText kAllValuesEqual{"(' All data values equal.  No t-test.')"};
inline constexpr FormatText kWithinGroupVarianceZero{
    "(' Within group variance zero.  No t-test.')"};

// ---- Messages that end the run -------------------------------------------------
inline constexpr const char* kNormalEnd = " ";
inline constexpr const char* kFewerThanTwo = "Fewer than 2 observations.";
inline constexpr const char* kDegenerate = "Degenerate data set.";
inline constexpr const char* kAllZero = "All observations are 0.";
inline constexpr const char* kOnlyOneGroup = " *** Only one group...";
inline constexpr const char* kMoreThanTwoGroups = " *** More than two groups...";

}  // namespace kervantis::formats
