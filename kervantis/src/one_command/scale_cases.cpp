// scale_cases: the whole numbers of the cases at a power of 10, each formed
// exactly from its decimal texts.
#include <algorithm>

#include "kervantis/one_command.h"

namespace kervantis {

bool scale_cases(OneCommandRun& s, std::int32_t k) {
  const DecimalNumber zero{.mantissa = "0"};
  const bool two_columns = s.second_values.size() > 0;
  bool varied = false;
  std::int64_t smallest = whole_limit;
  std::int64_t largest = -whole_limit;
  s.beyond_whole = false;
  DecimalDigits first;
  DecimalDigits second;
  for (std::size_t i = 0; i < s.case_order.size(); ++i) {
    const std::size_t c = s.case_order[i];
    const std::int64_t w = scaled_difference(s.first_values.at(c, first),
                                             two_columns ? s.second_values.at(c, second) : zero, k);
    s.whole[i] = w;
    varied = varied || w != (s.paired ? 0 : s.whole[0]);
    smallest = std::min(smallest, w);
    largest = std::max(largest, w);
    s.beyond_whole = s.beyond_whole || w >= whole_limit || w <= -whole_limit;
  }
  // Two samples count the values shifted so that the smallest is 0.
  if (!s.paired && !s.case_order.empty() &&
      static_cast<std::uint64_t>(largest) - static_cast<std::uint64_t>(smallest) >=
          static_cast<std::uint64_t>(whole_limit)) {
    s.beyond_whole = true;
  }
  return varied;
}

}  // namespace kervantis
