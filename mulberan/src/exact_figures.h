// The figures of the exact tests in the one-command outputs: their JSON and
// CSV names, their text lines after the dialogue's, and the problem lines of
// a stopped computation. Internal to the program's library.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "mulberan/exact_binomial.h"
#include "mulberan/exact_odds_ratio.h"
#include "mulberan/table_statistics.h"
#include "named_figures.h"
#include "onecommand/command_line.h"
#include "onecommand/deadline.h"

namespace mulberan::one_command {

// A figure of an exact test to 4 significant digits, "inf" for infinity; a P
// from its log10 when it lies below the double range (1.472e-331).
std::string exact_figure_text(double x);
std::string exact_p_text(double p, double log10_p);

// The exact P of the alternative in force and its log10.
struct ChosenP {
  double p = 1.0;
  double log10_p = 0.0;
};
// Of any exact test's P-values (ExactPValues, BinomialHalfTails): the tail
// the alternative reads, or the two-sided P.
template <class PValues>
ChosenP chosen_p(const PValues& p, onecommand::Alternative alternative) {
  switch (alternative) {
    case onecommand::Alternative::less:
      return {p.less, p.log10_less};
    case onecommand::Alternative::greater:
      return {p.greater, p.log10_greater};
    case onecommand::Alternative::two_sided:
      break;
  }
  return {p.two_sided, p.log10_two_sided};
}

// The P figures every exact test gives: exact_p_value (of the alternative
// in force), log10_p_value, p_less, p_greater and their log10.
void add_exact_p_figures(const ChosenP& chosen, double less, double log10_less, double greater,
                         double log10_greater, NamedFigures& figures);

// The estimate and interval of an exact odds-ratio inference:
// conditional_odds_ratio, exact_lower, exact_upper (infinity is null in
// JSON and empty in CSV; NaN where the margins allow one total only).
void add_odds_ratio_figures(const ExactOddsRatio& r, NamedFigures& figures);

// The text lines of an exact odds-ratio inference: what (the test's name),
// its P of the alternative in force, both one-sided P, the estimate and the
// interval at the level as typed.
void write_odds_ratio_lines(console::Unit& unit, const char* what, const ExactOddsRatio& r,
                            const onecommand::CommonOptions& options);

// The problem line of an inference stopped by a bound, or "".
std::string exact_stop_problem(const ExactOddsRatio& r, const onecommand::Deadline& deadline);

// The odds-ratio figures of a 2 x 2 table under --exact, the inference
// over one stratum: p_less, p_greater (with their log10),
// conditional_odds_ratio, exact_lower and exact_upper; with a one-sided
// alternative its P is the table's p_value.
struct TwoByTwoExact {
  bool given = false;
  onecommand::Alternative alternative = onecommand::Alternative::two_sided;
  ExactOddsRatio inference;
  NamedFigures figures;
  bool one_sided = false;
  double one_sided_p = 0.0;
};

// For a 2 x 2 table (nothing for another shape), within the run's deadline
// (one clock for the test and these); a stopped computation adds its
// problem line.
TwoByTwoExact two_by_two_exact(const CountTable& table, const onecommand::CommonOptions& options,
                               const onecommand::Deadline& deadline,
                               std::vector<std::string>& problems);

// Its text lines: the one-sided P of the alternative in force, both
// one-sided P, the estimate and the interval.
void write_two_by_two_lines(console::Unit& unit, const TwoByTwoExact& exact,
                            const onecommand::CommonOptions& options);

}  // namespace mulberan::one_command
