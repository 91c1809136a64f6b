// scale_cases: the whole numbers of the cases at a power of 10, each formed
// exactly from its decimal texts.
#include "kervantis/batch.h"

namespace kervantis {

bool scale_cases(BatchState& s, std::int32_t k) {
  const DecimalNumber zero{.mantissa = "0"};
  const bool two_columns = s.second_values.size() > 0;
  bool varied = false;
  for (std::size_t i = 0; i < s.case_order.size(); ++i) {
    const std::size_t c = s.case_order[i];
    s.whole[i] =
        scaled_difference(s.first_values.at(c), two_columns ? s.second_values.at(c) : zero, k);
    varied = varied || s.whole[i] != (s.paired ? 0 : s.whole[0]);
  }
  return varied;
}

}  // namespace kervantis
