// Every prompt, message and result layout of the four dialogues on tables of
// counts (contingency table, Mantel-Haenszel, McNemar, Bartholomew), in one
// place so that they can be listed and checked together.
#pragma once

#include "console/format_text.h"

namespace mulberan::table_formats {

using console::FormatText;

// Answers of one character ("Y"/"N", "R"/"T").
inline constexpr FormatText kOneCharacter{"(A1)"};
inline constexpr FormatText kEmptyLine{"(' ')"};

// Independence in an r x c contingency table.
inline constexpr FormatText kContingencyLimitation{
    "(//2X,'Limitation:  No more than 5 rows or 10 columns'/)"};
inline constexpr FormatText kNumberOfRows{"(/2X,'Enter the number of rows:  ',$)"};
inline constexpr FormatText kNumberOfColumns{"(2X,'Enter the number of columns:  ',$)"};
inline constexpr FormatText kDimensionsExceeded{
    "(2X,'*** Permissible table dimensions exceeded')"};
inline constexpr FormatText kTooFewDimensions{
    "(2X,'*** At least one row and one column are needed')"};
inline constexpr FormatText kZeroTotal{"(2X,'*** A row, column or grand total is 0')"};
inline constexpr FormatText kEnterRow{"(2X,'Enter row #',I1,':  ',$)"};
inline constexpr FormatText kPearsonResult{
    "(/'  Pearson chi-square equals ',G11.4,' with',I3,' d.f.  (P-value = ',F7.5,')')"};
inline constexpr FormatText kYatesResult{
    "('  Yates''s corrected chi-square equals ',G11.4,'     (P-value = ',F7.5,')')"};
inline constexpr FormatText kAnotherTable{"(/2X,'Entering another table?  (Y or N):  '$)"};

// Mantel-Haenszel test over 2 x 2 strata.
inline constexpr FormatText kNumberOfTables{"(/' Enter the number of 2 * 2 tables:  '$)"};
inline constexpr FormatText kStratumRow1{"(/' Enter row 1 of table',I2,':  '$)"};
inline constexpr FormatText kStratumRow2{"(' Enter row 2 of table',I2,':  '$)"};
inline constexpr FormatText kZeroCellCounts{
    "(/' Can''t evaluate odds ratio with counts of 0',' in the data.')"};
inline constexpr FormatText kStratumTotalTooSmall{
    "(/' Can''t evaluate a table whose counts add up to 1 or less.')"};
inline constexpr FormatText kConfidenceLevel{"(/' Enter desired level of confidence:  '$)"};
inline constexpr FormatText kMantelHaenszelResult{
    "(/' Common odds ratio = ',G12.5/' Mantel-Haenszel chi-square statistic = ',G11.4/"
    "' P-value = ',F6.4//' Approximate ',F4.1,'-% confidence interval for the odds',"
    "' ratio:'/'      (',F7.3,',',F7.3,')')"};

// McNemar's test.
inline constexpr FormatText kDiscordantCells{"(/' Enter two discordant cells:  '$)"};
inline constexpr FormatText kDiscordantSumNotPositive{
    "(' Can''t evaluate cells that add up to 0 or less.')"};
inline constexpr FormatText kMcNemarResult{
    "(' Chi-square statistic = ',G11.4,' with 1 d.f.  P-value' ' = ',F6.4)"};

// Bartholomew's test for increasing proportions.
inline constexpr FormatText kBartholomewLimitation{"(//' Limitation:  No more than 10 columns'/)"};
inline constexpr FormatText kNumberOfOrderedColumns{"(' Enter the number of columns:  ',$)"};
inline constexpr FormatText kEntryMode{
    "(/' Do you wish to enter both rows (R) or '/'      one row and column totals (T)?:  '$)"};
inline constexpr FormatText kEnterRow1{"('         Enter row 1:  ',$)"};
inline constexpr FormatText kEnterRow2{"('         Enter row 2:  ',$)"};
inline constexpr FormatText kEnterColumnTotals{"(' Enter column totals:  ',$)"};
inline constexpr FormatText kColumnTotalNotPositive{
    "(/' Can''t evaluate with a column total of 0 or less.')"};
inline constexpr FormatText kOverallProportionDegenerate{
    "(/' Can''t evaluate with an overall proportion of 0 or 1.')"};
inline constexpr FormatText kOrderRestrictionResult{
    "(/' Chi-square statistic for order restriction =',F8.3)"};
inline constexpr FormatText kIndexThreeColumns{
    "(' Index for use with the distribution table = ',F5.3)"};
inline constexpr FormatText kIndicesFourColumns{
    "(' Indices for use with the distribution table:',5X,'C1 = ',F5.3,',     C2 = ',F5.3)"};

}  // namespace mulberan::table_formats
