// write_exact_test_line: an exact test's P-value line, or the storage report
// in its place when its distribution did not fit the storage array.
#include "dialogue/whole_number.h"
#include "kervantis/kervantis.h"

namespace kervantis {

void write_exact_test_line(const ExactTestResult& result, console::CheckedFormat<float> line,
                           console::Unit& out_unit) {
  if (result.fits) {
    console::write_formatted(out_unit, line, result.p_value);
  } else {
    report_limit(reported_count(result.need), result.storage_size, LimitReport::storage, out_unit);
  }
}

}  // namespace kervantis
