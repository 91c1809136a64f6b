// The layouts of the batch run's first text line, in the edit notation; the
// lines after it are the dialogue's own (formats.h).
#pragma once

#include "console/format_text.h"

namespace kervantis::formats {

using console::format_text;

// The file, the columns, n (n1, n2), the power of 10 and, when there are any,
// the cases left out for a missing value.
inline constexpr auto kBatchPairedColumns = format_text<
    "(' File ',A,', differences ',A,' - ',A,':  n =',I4,',  power of 10 =',I4,"
    ":,',  cases left out =',I4)">;
inline constexpr auto kBatchPairedDifferences = format_text<
    "(' File ',A,', differences in ',A,':  n =',I4,',  power of 10 =',I4,"
    ":,',  cases left out =',I4)">;
inline constexpr auto kBatchTwoSamples = format_text<
    "(' File ',A,', ',A,' by ',A,' (',A,', ',A,'):  n =',I4,' (',I4,',',I4,'),',"
    "'  power of 10 =',I4,:,',  cases left out =',I4)">;

}  // namespace kervantis::formats
