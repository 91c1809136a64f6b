// exact_p_figures: the P figures every exact test gives in JSON and CSV.
#include "exact_figures.h"

namespace mulberan::one_command {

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
