// The layouts of the first text line of a run in one command, in the edit notation; the
// lines after it are the dialogue's own (formats.h).
#pragma once

#include "console/format_text.h"

namespace kervantis::formats {

using console::format_text;

// The file, the columns, n (n1, n2), the power of 10 and, when there are any,
// the cases left out for a missing value. The counts are written as wide as
// they are, so that a file of any size shows its true n.
inline constexpr auto kOneCommandPairedColumns = format_text<
    "(' ',A,': differences ',A,' - ',A,', n = ',A,', power of 10 =',I3,:,', left out ',A)">;
inline constexpr auto kOneCommandPairedDifferences =
    format_text<"(' ',A,': differences ',A,', n = ',A,', power of 10 =',I3,:,', left out ',A)">;
inline constexpr auto kOneCommandTwoSamples = format_text<
    "(' ',A,': ',A,' by ',A,', n = ',A,' (',A,', ',A,'), power of 10 =',I3,:,"
    "', left out ',A)">;

// In place of a test whose table would need more memory than --max-memory
// allows, as the dialogue's storage report stands in place of a test.
inline constexpr auto kOneCommandBeyondWhole = format_text<
    "(/' ** At this power of 10 your data set holds whole numbers'/"
    "'    beyond 2**62, more than the exact tests count.'/)">;
inline constexpr auto kOneCommandMemoryReport = format_text<
    "(/' ** Your data set requires ',A,' of memory.'/"
    "'    At present, at most ',A,' may be used (--max-memory).'/)">;
// In place of a test stopped at --max-time SECONDS.
inline constexpr auto kOneCommandStopped =
    format_text<"(/' ** The count was stopped after ',A,' s (--max-time).'/)">;
// In place of a two-sample distance P-value whose other side --max-memory
// does not allow.
inline constexpr auto kBatchDistanceRefused = format_text<
    "(/' ** The other side of the distance P-value needs more memory'/"
    "'    than --max-memory allows.'/)">;
// In place of a test whose table --max-memory allows but the system refused.
inline constexpr auto kOneCommandMemoryNotGiven = format_text<
    "(/' ** Your data set requires ',A,' of memory.'/"
    "'    The system gives no more at present.'/)">;

// The estimates and intervals, after the dialogue's lines: a blank line, then
// one line a test ("Wilcoxon signed-rank: estimate 1.50, 95% interval 0.25
// to 2.50").
inline constexpr auto kOneCommandEstimatesStart = format_text<"(/' ',A)">;
inline constexpr auto kOneCommandEstimateLine = format_text<"(' ',A)">;

}  // namespace kervantis::formats
