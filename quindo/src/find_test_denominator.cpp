// find_test_denominator: the denominator of a term's F test, read from the
// expected mean squares of the model. The numerator's expectation less its
// own component is what the denominator must estimate: a single mean square
// with exactly that expectation gives an exact test; otherwise a linear
// combination of mean squares with that expectation gives Satterthwaite's
// quasi-F ratio (F. E. Satterthwaite, "An approximate distribution of
// estimates of variance components", Biometrics Bulletin 2, 1946).
#include <algorithm>
#include <cstddef>

#include "quindo/ems_model.h"

namespace quindo {
namespace {

// An expectation as its coefficients by term number (index 0 unused).
using Expectation = std::vector<std::int64_t>;

Expectation expectation_of(const EmsComponentList& statement, std::int32_t terms,
                           std::int32_t leaving_out) {
  Expectation e(static_cast<std::size_t>(terms) + 1, 0);
  for (std::int32_t k = 1; k <= statement.count; ++k) {
    const EmsComponent& c = statement.items(k);
    if (c.term != leaving_out) e[static_cast<std::size_t>(c.term)] = c.coefficient;
  }
  return e;
}

// target -= weight * expectation; false when a figure would overflow.
bool subtract(Expectation& target, std::int64_t weight, const Expectation& expectation) {
  for (std::size_t j = 1; j < target.size(); ++j) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(weight, expectation[j], &product) ||
        __builtin_sub_overflow(target[j], product, &target[j])) {
      return false;
    }
  }
  return true;
}

// Peels the target one component at a time. In a balanced design each
// component's coefficient is the same in every statement it enters, and
// the statement of term j holds j and only components of terms that contain
// j; so the component whose statement is longest is taken first, with the
// multiple of its own statement that clears it, and what that leaves
// belongs to shorter statements. The combination is right only when the
// target is cleared exactly in whole multiples.
bool peel(const std::vector<EmsComponentList>& statements, Expectation target,
          std::vector<MeanSquareWeight>& combination) {
  const auto terms = static_cast<std::int32_t>(target.size()) - 1;
  // Each statement's length limits how often a component can come back.
  for (std::int32_t step = 0; step <= 2 * terms; ++step) {
    std::int32_t pick = 0;
    for (std::int32_t j = 1; j <= terms; ++j) {
      if (target[static_cast<std::size_t>(j)] == 0) continue;
      if (pick == 0 || statements[static_cast<std::size_t>(j)].count >
                           statements[static_cast<std::size_t>(pick)].count) {
        pick = j;
      }
    }
    if (pick == 0) return !combination.empty();
    const Expectation own = expectation_of(statements[static_cast<std::size_t>(pick)], terms, 0);
    const std::int64_t coefficient = own[static_cast<std::size_t>(pick)];
    const std::int64_t wanted = target[static_cast<std::size_t>(pick)];
    if (coefficient == 0 || wanted % coefficient != 0) return false;
    const std::int64_t weight = wanted / coefficient;
    if (!subtract(target, weight, own)) return false;
    auto same = std::find_if(combination.begin(), combination.end(),
                             [pick](const MeanSquareWeight& w) { return w.term == pick; });
    if (same == combination.end()) {
      combination.push_back({pick, weight});
    } else if (__builtin_add_overflow(same->coefficient, weight, &same->coefficient)) {
      return false;
    }
  }
  return false;
}

}  // namespace

TestDenominator find_test_denominator(const std::vector<EmsComponentList>& statements,
                                      std::int32_t term) {
  TestDenominator found;
  const auto terms = static_cast<std::int32_t>(statements.size()) - 1;
  if (term >= terms) return found;  // the error term is tested by nothing
  const Expectation target =
      expectation_of(statements[static_cast<std::size_t>(term)], terms, term);

  for (std::int32_t k = 1; k <= terms; ++k) {
    if (k == term) continue;
    if (expectation_of(statements[static_cast<std::size_t>(k)], terms, 0) == target) {
      found.kind = TestDenominator::Kind::exact;
      found.term = k;
      return found;
    }
  }

  std::vector<MeanSquareWeight> combination;
  if (!peel(statements, target, combination)) return found;
  std::erase_if(combination, [](const MeanSquareWeight& w) { return w.coefficient == 0; });
  if (combination.empty()) return found;
  std::sort(combination.begin(), combination.end(),
            [](const MeanSquareWeight& a, const MeanSquareWeight& b) { return a.term < b.term; });
  found.kind = TestDenominator::Kind::quasi;
  found.combination = std::move(combination);
  return found;
}

}  // namespace quindo
