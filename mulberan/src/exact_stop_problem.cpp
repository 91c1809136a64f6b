// exact_stop_problem: the problem line of an exact inference stopped by
// --max-time or --max-memory, naming the bound.
#include "exact_figures.h"

namespace mulberan::one_command {

std::string exact_stop_problem(const ExactOddsRatio& r, const onecommand::Deadline& deadline) {
  switch (r.stop) {
    case ExactStop::none:
      return "";
    case ExactStop::memory:
      return "the exact test needs more memory than --max-memory allows";
    case ExactStop::time:
      break;
  }
  return deadline.stopped(r.p_made ? "the exact estimate and interval of the odds ratio"
                                   : "the exact test");
}

}  // namespace mulberan::one_command
