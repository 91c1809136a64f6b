// odds_ratio_figures: the figures of an exact odds-ratio inference in the
// outputs: its conditional estimate and exact interval as JSON/CSV figures,
// and its lines of text (the P of the alternative in force, both one-sided
// P, the estimate and the interval).
#include "exact_figures.h"
#include "mulberan/one_command_formats.h"
#include "onecommand/decimal.h"

namespace mulberan::one_command {

using onecommand::Alternative;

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

}  // namespace mulberan::one_command
