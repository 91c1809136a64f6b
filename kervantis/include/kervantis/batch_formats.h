// The layouts of the batch run's first text line, in the edit notation; the
// lines after it are the dialogue's own (formats.h).
#pragma once

#include "console/format_text.h"

namespace kervantis::formats {

using console::format_text;

// The file, the columns, n (n1, n2), the power of 10 and, when there are any,
// the cases left out for a missing value.
inline constexpr auto kBatchPairedColumns = format_text<
    "(' ',A,': differences ',A,' - ',A,', n =',I4,', power of 10 =',I3,:,', left out',I4)">;
inline constexpr auto kBatchPairedDifferences =
    format_text<"(' ',A,': differences ',A,', n =',I4,', power of 10 =',I3,:,', left out',I4)">;
inline constexpr auto kBatchTwoSamples = format_text<
    "(' ',A,': ',A,' by ',A,', n =',I4,' (',I3,',',I3,'), power of 10 =',I3,:,"
    "', left out',I4)">;

}  // namespace kervantis::formats
