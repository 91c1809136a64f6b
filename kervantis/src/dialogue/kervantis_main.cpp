// kervantis_main: the banner, then one problem after another: acquire the
// data, scale them to whole numbers, run the exact tests and the t-test, and
// ask whether to go on.
#include <memory>

#include "console/dialogue.h"
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"
#include "probability/domain_stop.h"

namespace kervantis {
void kervantis_main(console::Console& console) try {
  const auto state = std::make_unique<RunState>();
  RunState& s = *state;
  console::Unit& in_unit = console.user();
  console::Unit& out_unit = console.user();
  console::Unit& data_unit = console.unit(10);

  console::write_formatted(out_unit, formats::kBanner);
  for (;;) {
    acquire_data(in_unit, out_unit, data_unit, s.observations, s.group_codes, max_observations, s.n,
                 s.n1, s.n2, s.problem_kind, s.kept);
    scale_observations(in_unit, out_unit, s.observations, s.scaled_observations, s.n, s.kept.power);
    // The exact tests come first: a data set too small for the t-test still
    // gets its P-value lines before the run ends.
    if (s.problem_kind == two_samples) {
      two_sample_tests(s.work_scores, s.scaled_observations, s.n1, s.n2, s.n, s.storage_array,
                       storage_size, out_unit);
      if (s.n <= 2 || s.n1 == 0 || s.n2 == 0) console::stop_with_message(formats::kDegenerate);
      two_sample_t_test(s.observations, s.n1, s.n2, out_unit);
    } else {
      paired_tests(s.work_scores, s.scaled_observations, s.n, s.storage_array, storage_size,
                   out_unit);
      if (s.n <= 1) console::stop_with_message(formats::kFewerThanTwo);
      one_sample_t_test(s.observations, s.n, out_unit);
    }
    if (!console::ask_yes(in_unit, out_unit, formats::kContinue, console::Recovery::failure)) {
      console::stop_with_message(formats::kNormalEnd);
    }
  }
} catch (const probability::DomainStop& stop) {
  // The one place a probability function's domain stop would become the
  // run's stop, with its two-character number.
  console::stop_with_message(stop.text());
}

}  // namespace kervantis
