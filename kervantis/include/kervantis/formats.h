// Every prompt, message and result layout of KERVANTIS, in the edit notation.
#pragma once

#include "console/format_text.h"

namespace kervantis::formats {

using console::format_text;

// ---- Banner and problem loop -----------------------------------------------
// Each line is centred on column 40 of the record, as the version line.
inline constexpr auto kBanner = format_text<
    "(//35X,'KERVANTIS'/20X,'A Program for Exact Randomization Tests'/34X,'Version 1.0'/"
    "31X,'December 10, 1985'/"
    "/19X,'Exact two-sided P-values by randomization'"
    "/18X,'Paired data: sign test, Wilcoxon signed-rank'"
    "/19X,'and Pitman''s tests, with Student''s t-test'"
    "/16X,'Two samples: Wilcoxon-Mann-Whitney and Pitman''s'"
    "/21X,'tests, with the pooled-variance t-test'//)">;
// The closing $ holds back the line end, so the answer is typed beside the question.
inline constexpr auto kContinue = format_text<"(//' Do you wish to continue?  (Y or N):  '$)">;
// The product is then rounded half away from zero: with power 1, 1.25 becomes 12.5 and is tested
// as 13.
inline constexpr auto kPowerOfTen =
    format_text<"(' Multiply data by what integer power of 10?  '$)">;

// ---- Data acquisition --------------------------------------------------------
inline constexpr auto kPairedOrIndependent = format_text<
    "(/' Does this problem involve paired data (P)'/"
    "'            or two independent samples (I)?  ',$)">;
inline constexpr auto kKeyboardOrFile = format_text<
    "(/' Will data be entered through the keyboard (K)'/"
    "'             or read from an external file (F)?  '$)">;
// Asked on two paths: keyboard entry also refuses a total above the arrays' capacity, while the
// file path compares the total with the cases it has read.
inline constexpr auto kGroupSizes =
    format_text<"(' Enter number of observations in each group:  '$)">;
inline constexpr auto kPairsOrDifferences =
    format_text<"(/' Will you be entering pairs (P) or ','differences (D)?:  '$)">;
// An answer of 0 is accepted, and the data prompt is then skipped.
inline constexpr auto kNumberOfObservations =
    format_text<"(/' Enter the number of observations:  '$)">;
inline constexpr auto kEnterData = format_text<"(/' Enter data:  '$)">;
inline constexpr auto kNumberOfPairs = format_text<"(/' Enter the number of pairs:  '$)">;
inline constexpr auto kEnterPairs = format_text<"(/' Enter data, one pair at a time:')">;
// Only the current pair is read again; the differences already stored stay.
inline constexpr auto kReenterPair = format_text<"(' Error... re-enter pair:')">;
inline constexpr auto kEnterFilename = format_text<"(/' Enter filename:  '$)">;
// With an answer of 1 no further layout question is asked and variable 1 is analysed.
inline constexpr auto kNumberOfVariables =
    format_text<"(' Enter the number of variables in the file:  '$)">;
inline constexpr auto kFilePairsOrDifferences =
    format_text<"(' Does the files contain paired values (P)',' or differences (D)?:  '$)">;
// ask_layout sets the kept answer to 1 just before asking, so a null answer picks variable 1, not
// the previous problem's choice.
inline constexpr auto kVariableToAnalyze =
    format_text<"(' Enter the number of the variable to be analyzed:  '$)">;
// The analysed variable itself is refused: with 3 variables and variable 2 analysed, 0, 1 and 3
// are accepted. After 0 the group sizes are asked for instead.
inline constexpr auto kGroupingVariable =
    format_text<"(' Enter the number of the grouping variable ','(0, if none):  '$)">;
inline constexpr auto kWhichPaired = format_text<"(' Which variables are paired?:  '$)">;
// Takes the sum of the sizes typed, then the cases read. The run ends after it, since the samples
// cannot be told apart.
inline constexpr auto kGroupSizeReport =
    format_text<"(/' ** Sum of group sizes is',I4,'.  File contains',I4,' observations.')">;
// A grouping-variable file that holds no complete case.
inline constexpr auto kNoCompleteCase = format_text<"(/' ** The file contains no complete case.')">;

// ---- Limit reports -----------------------------------------------------------
inline constexpr auto kStorageReport = format_text<
    "(/' ** Your data set requires a storage array of',I8,' elements.'/"
    "'    At present, the array contains',I7,' elements.'/)">;
// For a data file the count shown is where reading stopped, not the file's size: with room for
// 100, a file of 250 cases is reported as 101.
inline constexpr auto kObservationsReport = format_text<
    "(/' ** Too many observations.'/'    Your data set contains',I4/"
    "'    The program is configured to handle,'I4/)">;

// ---- Results -----------------------------------------------------------------
inline constexpr auto kSignTest = format_text<"(/' Sign test:  P-value =',F7.4)">;
// Four decimals are shown, so a P-value below 0.00005 appears as 0.0000.
inline constexpr auto kWilcoxonSignedRank =
    format_text<"(' Wilcoxon signed-rank test:  P-value =',F7.4)">;
inline constexpr auto kPitman = format_text<"(' Pitman randomization test:  P-value =',F7.4)">;
inline constexpr auto kWilcoxonMannWhitney =
    format_text<"(/' Wilcoxon-Mann-Whitney test:  P-value =',F7.4)">;
// Takes t, the degrees of freedom and the P-value, in that order; the doubled apostrophe prints as
// one.
inline constexpr auto kTStatistic =
    format_text<"(' Student''s t-statistic = ',G11.4,' with',I3,' d.f.  (P-value =',F7.4,')')">;
inline constexpr auto kAllValuesEqual = format_text<"(' All data values equal.  No t-test.')">;
inline constexpr auto kWithinGroupVarianceZero =
    format_text<"(' Within group variance zero.  No t-test.')">;

// ---- Messages that end the run -------------------------------------------------
inline constexpr const char* kNormalEnd = " ";
inline constexpr const char* kFewerThanTwo = "Fewer than 2 observations.";
inline constexpr const char* kDegenerate = "Degenerate data set.";
inline constexpr const char* kAllZero = "All observations are 0.";
// Given when the first and last sorted codes are equal, which includes a file with a single
// complete case.
inline constexpr const char* kOnlyOneGroup = " *** Only one group...";
// A sorted code that equals neither the first nor the last proves a third group: codes 1, 2, 3
// stop at the 2.
inline constexpr const char* kMoreThanTwoGroups = " *** More than two groups...";

}  // namespace kervantis::formats
