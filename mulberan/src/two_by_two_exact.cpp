// two_by_two_exact: the exact figures of a 2 x 2 table beside its test of
// independence: the one-sided conditional P-values, the conditional
// maximum-likelihood odds ratio and its exact interval, the inference over
// strata with one stratum.
#include <cmath>

#include "exact_figures.h"
#include "mulberan/one_command_formats.h"
#include "onecommand/decimal.h"

namespace mulberan::one_command {

using onecommand::Alternative;

// A table of any other shape comes back with the result as constructed and nothing added to
// problems. For a 2 x 2 table, a stopped calculation is reported through problems and the result
// is still returned, with NaN for the P-values that were not made.
TwoByTwoExact two_by_two_exact(const CountTable& table, const onecommand::CommonOptions& options,
                               const onecommand::Deadline& deadline,
                               std::vector<std::string>& problems) {
  TwoByTwoExact exact;
  if (table.rows != 2 || table.columns != 2) return exact;
  // Set before the calculation, so it says only that the table is 2 x 2; whether there are
  // P-values to show is r.p_made.
  exact.given = true;
  exact.alternative = options.alternative;
  // One stratum, its cells row by row: {{10, 2}, {3, 7}} goes in as 10, 2, 3, 7.
  const Stratum2x2 cells[] = {
      {table.count(1, 1), table.count(1, 2), table.count(2, 1), table.count(2, 2)}};
  exact.inference = exact_odds_ratio(cells, options.level_value, options.alternative, deadline,
                                     options.max_memory);
  const ExactOddsRatio& r = exact.inference;
  const std::string stop = exact_stop_problem(r, deadline);
  if (!stop.empty()) problems.push_back(stop);
  const double nan = std::nan("");
  // The four names are entered whether or not the P-values were made, so the list keeps its names
  // and order after a stop.
  exact.figures = {{"p_less", r.p_made ? r.p.less : nan},
                   {"log10_p_less", r.p_made ? r.p.log10_less : nan},
                   {"p_greater", r.p_made ? r.p.greater : nan},
                   {"log10_p_greater", r.p_made ? r.p.log10_greater : nan}};
  add_odds_ratio_figures(r, exact.figures);
  if (options.alternative != Alternative::two_sided) {
    exact.one_sided = true;
    exact.one_sided_p = r.p_made ? chosen_p(r.p, options.alternative).p : nan;
  }
  return exact;
}

// The options must be those given to two_by_two_exact: one_sided comes from the result, but the
// tail and the printed level are read from options here.
void write_two_by_two_lines(console::Unit& unit, const TwoByTwoExact& exact,
                            const onecommand::CommonOptions& options) {
  namespace f = one_command_formats;
  const ExactOddsRatio& r = exact.inference;
  if (!exact.given || !r.p_made) return;
  const std::string alternative(onecommand::alternative_name(options.alternative));
  if (exact.one_sided) {
    const ChosenP chosen = chosen_p(r.p, options.alternative);
    console::write_formatted(unit, f::kExactPValue, "Exact conditional test, one-sided",
                             alternative, exact_p_text(chosen.p, chosen.log10_p));
  }
  const std::string less = exact_p_text(r.p.less, r.p.log10_less);
  const std::string greater = exact_p_text(r.p.greater, r.p.log10_greater);
  if (exact.one_sided) {
    console::write_formatted(unit, f::kOneSidedPValues, less, greater);
  } else {
    console::write_formatted(unit, f::kOneSidedPValuesApart, less, greater);
  }
  // The P-values can be made without the odds ratio; the lines above then stand alone.
  if (!r.odds_ratio_made) return;
  console::write_formatted(unit, f::kConditionalOddsRatio, exact_figure_text(r.estimate));
  console::write_formatted(unit, f::kExactInterval, onecommand::percent_text(options.level),
                           alternative, exact_figure_text(r.interval[0]),
                           exact_figure_text(r.interval[1]));
}

}  // namespace mulberan::one_command
