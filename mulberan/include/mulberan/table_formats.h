// Every prompt, message and result layout of the four dialogues on tables of
// counts (contingency table, Mantel-Haenszel, McNemar, Bartholomew), in one
// place so that they can be listed and checked together.
#pragma once

#include "console/format_text.h"

namespace mulberan::table_formats {

using console::format_text;

inline constexpr auto kEmptyLine = format_text<"(' ')">;

// Independence in an r x c contingency table.
inline constexpr auto kContingencyLimitation =
    format_text<"(//2X,'Limitation:  No more than 5 rows or 10 columns'/)">;
inline constexpr auto kNumberOfRows = format_text<"(/2X,'Enter the number of rows:  ',$)">;
inline constexpr auto kNumberOfColumns = format_text<"(2X,'Enter the number of columns:  ',$)">;
// The limit protects the storage: ContingencyTable::count does not check its indices, and with
// five places per column count(6, 1) would be the same cell as count(1, 2).
inline constexpr auto kDimensionsExceeded =
    format_text<"(2X,'*** Permissible table dimensions exceeded')">;
inline constexpr auto kTooFewDimensions =
    format_text<"(2X,'*** At least one row and one column are needed')">;
// Such a table has an expected count of 0 or no N to divide by; pearson_chisq would then divide by
// zero. has_zero_total tests for this.
inline constexpr auto kZeroTotal = format_text<"(2X,'*** A row, column or grand total is 0')">;
// I1 has room for one digit, enough while max_table_rows stays below 10.
inline constexpr auto kEnterRow = format_text<"(2X,'Enter row #',I1,':  ',$)">;
// I3 covers the largest dialogue table, (5 - 1)(10 - 1) = 36 d.f.; bigger tables need
// kPearsonResultWide.
inline constexpr auto kPearsonResult =
    format_text<"(/'  Pearson chi-square equals ',G11.4,' with',I3,' d.f.  (P-value = ',F7.5,')')">;
// Fits a 2 x 2 table only, as yates_chisq reads just those four cells. For rows 10, 20 and 20, 10
// each expected count is 15, giving 4 (4.5^2) / 15 = 5.4 against Pearson's 6.667. The five blanks
// put the bracket in column 55, under the one in kPearsonResult.
inline constexpr auto kYatesResult =
    format_text<"('  Yates''s corrected chi-square equals ',G11.4,'     (P-value = ',F7.5,')')">;
inline constexpr auto kAnotherTable = format_text<"(/2X,'Entering another table?  (Y or N):  '$)">;

// Mantel-Haenszel test over 2 x 2 strata.
inline constexpr auto kNumberOfTables = format_text<"(/' Enter the number of 2 * 2 tables:  '$)">;
// The blank after "table" comes from I2 padding a single digit: table 1, but table10, and 100 does
// not fit.
inline constexpr auto kStratumRow1 = format_text<"(/' Enter row 1 of table',I2,':  '$)">;
inline constexpr auto kStratumRow2 = format_text<"(' Enter row 2 of table',I2,':  '$)">;
inline constexpr auto kZeroCellCounts =
    format_text<"(/' Can''t evaluate odds ratio with counts of 0',' in the data.')">;
// Counts are reals, so positive cells can still fail here: four cells of 0.25 add up to 1 and make
// n^2 (n - 1) zero.
inline constexpr auto kStratumTotalTooSmall =
    format_text<"(/' Can''t evaluate a table whose counts add up to 1 or less.')">;
inline constexpr auto kConfidenceLevel = format_text<"(/' Enter desired level of confidence:  '$)">;
// The values are the odds ratio, chi-square, P-value, level as a percentage, lower limit and upper
// limit. The interval is centred on s5 / s6 on the log scale, not on the printed s3 / s4, so the
// ratio need not be its geometric middle. F7.3 holds limits up to 999.999.
inline constexpr auto kMantelHaenszelResult = format_text<
    "(/' Common odds ratio = ',G12.5/' Mantel-Haenszel chi-square statistic = ',G11.4/"
    "' P-value = ',F6.4//' Approximate ',F4.1,'-% confidence interval for the odds',"
    "' ratio:'/'      (',F7.3,',',F7.3,')')">;

// McNemar's test.
inline constexpr auto kDiscordantCells = format_text<"(/' Enter two discordant cells:  '$)">;
// mcnemar_chisq divides by the sum of the two cells.
inline constexpr auto kDiscordantSumNotPositive =
    format_text<"(' Can''t evaluate cells that add up to 0 or less.')">;
// The blank between the two literals matters: closed up, the quotes would read as a doubled quote
// and print an apostrophe, as in Yates''s.
inline constexpr auto kMcNemarResult =
    format_text<"(' Chi-square statistic = ',G11.4,' with 1 d.f.  P-value' ' = ',F6.4)">;

// Bartholomew's test for increasing proportions.
inline constexpr auto kBartholomewLimitation =
    format_text<"(//' Limitation:  No more than 10 columns'/)">;
inline constexpr auto kNumberOfOrderedColumns =
    format_text<"(' Enter the number of columns:  ',$)">;
// Either form fixes the proportions and weights: 5 in row 1 with 15 in row 2, or with a column
// total of 20, is 0.25 with weight 20.
inline constexpr auto kEntryMode = format_text<
    "(/' Do you wish to enter both rows (R) or '/'      one row and column totals (T)?:  '$)">;
// The indent brings the colon to column 21, as in kEnterColumnTotals, so the typed rows line up.
inline constexpr auto kEnterRow1 = format_text<"('         Enter row 1:  ',$)">;
inline constexpr auto kEnterRow2 = format_text<"('         Enter row 2:  ',$)">;
inline constexpr auto kEnterColumnTotals = format_text<"(' Enter column totals:  ',$)">;
inline constexpr auto kColumnTotalNotPositive =
    format_text<"(/' Can''t evaluate with a column total of 0 or less.')">;
// order_restriction_chisq divides by pbar (1 - pbar), which is 0 at both ends.
inline constexpr auto kOverallProportionDegenerate =
    format_text<"(/' Can''t evaluate with an overall proportion of 0 or 1.')">;
inline constexpr auto kOrderRestrictionResult =
    format_text<"(/' Chi-square statistic for order restriction =',F8.3)">;
// Three equal column totals of 20 give sqrt(400 / (40 * 40)), printed as 0.500.
inline constexpr auto kIndexThreeColumns =
    format_text<"(' Index for use with the distribution table = ',F5.3)">;
// Four columns hold two runs of three neighbours. Totals 10, 20, 30, 40 give bartholomew_index
// 0.447 for the first three and 0.478 for the last three.
inline constexpr auto kIndicesFourColumns = format_text<
    "(' Indices for use with the distribution table:',5X,'C1 = ',F5.3,',     C2 = ',F5.3)">;

}  // namespace mulberan::table_formats
