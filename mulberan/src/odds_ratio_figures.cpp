// odds_ratio_figures: the figures of an exact test in the outputs: the P of
// the alternative in force, both one-sided P with their log10, and for an
// odds ratio its conditional estimate and exact interval, as JSON/CSV
// figures and as text lines; and the problem line of a stopped inference.
#include "exact_figures.h"
#include "mulberan/one_command_formats.h"
#include "onecommand/decimal.h"

namespace mulberan::one_command {

using onecommand::Alternative;

ChosenP chosen_p(const ExactPValues& p, Alternative alternative) {
  switch (alternative) {
    case Alternative::less:
      return {p.less, p.log10_less};
    case Alternative::greater:
      return {p.greater, p.log10_greater};
    case Alternative::two_sided:
      break;
  }
  return {p.two_sided, p.log10_two_sided};
}

ChosenP chosen_p(const BinomialHalfTails& p, Alternative alternative) {
  switch (alternative) {
    case Alternative::less:
      return {p.less, p.log10_less};
    case Alternative::greater:
      return {p.greater, p.log10_greater};
    case Alternative::two_sided:
      break;
  }
  return {p.two_sided, p.log10_two_sided};
}

void add_exact_p_figures(const ChosenP& chosen, double less, double log10_less, double greater,
                         double log10_greater, NamedFigures& figures) {
  figures.emplace_back("exact_p_value", chosen.p);
  figures.emplace_back("log10_p_value", chosen.log10_p);
  figures.emplace_back("p_less", less);
  figures.emplace_back("log10_p_less", log10_less);
  figures.emplace_back("p_greater", greater);
  figures.emplace_back("log10_p_greater", log10_greater);
}

void add_odds_ratio_figures(const ExactOddsRatio& r, NamedFigures& figures) {
  figures.emplace_back("conditional_odds_ratio", r.estimate);
  figures.emplace_back("exact_lower", r.interval[0]);
  figures.emplace_back("exact_upper", r.interval[1]);
}

void write_odds_ratio_lines(console::Unit& unit, const char* what, const ExactOddsRatio& r,
                            const onecommand::CommonOptions& options) {
  namespace f = one_command_formats;
  if (!r.p_made) return;
  const ChosenP chosen = chosen_p(r.p, options.alternative);
  const std::string alternative(onecommand::alternative_name(options.alternative));
  console::write_formatted(unit, f::kExactPValue, what,
                           options.alternative == Alternative::two_sided
                               ? "two-sided, totals no more likely"
                               : alternative,
                           exact_p_text(chosen.p, chosen.log10_p));
  console::write_formatted(unit, f::kOneSidedPValues, exact_p_text(r.p.less, r.p.log10_less),
                           exact_p_text(r.p.greater, r.p.log10_greater));
  if (!r.odds_ratio_made) return;
  const std::string percent = onecommand::number_text(100.0 * options.level_value);
  console::write_formatted(unit, f::kConditionalOddsRatio, exact_figure_text(r.estimate));
  console::write_formatted(unit, f::kExactInterval, percent, alternative,
                           exact_figure_text(r.interval[0]), exact_figure_text(r.interval[1]));
}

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
