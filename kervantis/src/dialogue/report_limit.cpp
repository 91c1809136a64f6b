// report_limit: the two limit reports, storage array too small and too many
// observations. It writes and returns; the caller decides what follows.
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"

namespace kervantis {

void report_limit(std::int32_t count, std::int32_t limit, LimitReport kind,
                  console::Unit& out_unit) {
  if (kind == LimitReport::storage) {
    console::write_formatted(out_unit, formats::kStorageReport, count, limit);
  } else {
    console::write_formatted(out_unit, formats::kObservationsReport, count, limit);
  }
}

}  // namespace kervantis
