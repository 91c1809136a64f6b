// exact_p_figures: the P of the alternative in force among an exact test's
// P-values, and the P figures every exact test gives in JSON and CSV.
#include "exact_figures.h"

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

}  // namespace mulberan::one_command
