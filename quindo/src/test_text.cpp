// The F test of a term in words, as the text and CSV outputs show it: the
// term's name, its ratio of mean squares, and the denominator's combination.
#include "quindo/ems_command.h"

namespace quindo {

std::string term_name(const EmsModel& model, std::int32_t term) {
  if (term == model.term_count) return "error";
  return std::string(model.terms(term).view());
}

std::string combination_text(const EmsModel& model, const TestDenominator& test) {
  std::string text;
  for (const MeanSquareWeight& w : test.combination) {
    const std::int64_t size = w.coefficient < 0 ? -w.coefficient : w.coefficient;
    if (text.empty()) {
      if (w.coefficient < 0) text += "-";
    } else {
      text += w.coefficient < 0 ? " - " : " + ";
    }
    if (size != 1) text += std::to_string(size) + " ";
    text += "MS(" + term_name(model, w.term) + ")";
  }
  return text;
}

std::string test_text(const EmsModel& model, std::int32_t term, const TestDenominator& test) {
  const std::string numerator = "MS(" + term_name(model, term) + ")";
  switch (test.kind) {
    case TestDenominator::Kind::exact:
      return "F = " + numerator + " / MS(" + term_name(model, test.term) + ")";
    case TestDenominator::Kind::quasi:
      return "no exact test; quasi-F = " + numerator + " / (" + combination_text(model, test) + ")";
    case TestDenominator::Kind::error_without_df:
      return "no test: with one observation per cell the error has no degrees of freedom";
    case TestDenominator::Kind::none:
      break;
  }
  return term == model.term_count ? "no test (the error term)"
                                  : "no test: no combination of mean squares has the expectation";
}

}  // namespace quindo
