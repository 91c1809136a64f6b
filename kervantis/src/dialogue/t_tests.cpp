// one_sample_t_test and two_sample_t_test: the dialogue's t line, from the
// figures one_sample_t_statistic and two_sample_t_statistic work out.
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"

namespace kervantis {

void one_sample_t_test(const Observations& observations, std::int32_t n, console::Unit& out_unit) {
  const TStatistic r = one_sample_t_statistic(observations, n);
  // The figures are used only when made is set; otherwise the message takes the place of the t
  // line, so one line is written either way.
  if (!r.made) {
    console::write_formatted(out_unit, formats::kAllValuesEqual);
    return;
  }
  console::write_formatted(out_unit, formats::kTStatistic, r.t, static_cast<std::int32_t>(r.df),
                           r.p_value);
}

void two_sample_t_test(const Observations& observations, std::int32_t n1, std::int32_t n2,
                       console::Unit& out_unit) {
  const TStatistic r = two_sample_t_statistic(observations, n1, n2);
  // Samples such as 1, 1 and 2, 2 differ in mean yet have no spread within either group to divide
  // by, hence a different message from the one-sample test's.
  if (!r.made) {
    console::write_formatted(out_unit, formats::kWithinGroupVarianceZero);
    return;
  }
  console::write_formatted(out_unit, formats::kTStatistic, r.t, static_cast<std::int32_t>(r.df),
                           r.p_value);
}

}  // namespace kervantis
