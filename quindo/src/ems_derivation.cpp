// The expected mean squares of a balanced model by the tabular rule for
// crossed and nested, fixed and random factors: cover the columns of the
// factors of the term under study, multiply what remains in each row.
#include <cstddef>
#include <limits>
#include <utility>

#include "quindo/ems_model.h"

namespace quindo {

namespace {

// a times b, held at the 64-bit limit of the product's sign when it would
// overflow; a saturated value stays non-zero until multiplied by 0.
std::int64_t saturating_product(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

void build_coefficients(EmsModel& model) {
  for (std::int32_t f = 1; f <= model.factor_count; ++f) {
    const EmsFactor& factor = model.factors(f);
    for (std::int32_t t = 1; t <= model.term_count; ++t) {
      const std::int32_t incidence = model.incidence(t, f);
      std::int32_t entry = factor.levels;                     // absent
      if (incidence < 0) entry = 1;                           // nesting
      if (incidence > 0) entry = factor.kind == 'F' ? 0 : 1;  // live
      model.coefficients(t, f) = entry;
    }
  }
}

void derive_ems(const EmsModel& model, std::int32_t term, EmsComponentList& components) {
  // Terms that take part, in model order.
  components.count = 0;
  for (std::int32_t j = 1; j <= model.term_count; ++j) {
    std::int64_t coefficient = 1;
    for (std::int32_t f = 1; f <= model.factor_count && coefficient != 0; ++f) {
      const bool in_term = model.incidence(term, f) != 0;
      if (in_term) {
        if (model.incidence(j, f) == 0) coefficient = 0;
      } else {
        coefficient = saturating_product(coefficient, model.coefficients(j, f));
      }
    }
    if (coefficient == 0) continue;
    EmsComponent& component = components.items(++components.count);
    component.coefficient = coefficient;
    component.name.assign(model.terms(j).view());
    component.term = j;
  }

  // Listed from the error term back to the earliest term.
  for (std::int32_t a = 1, b = components.count; a < b; ++a, --b) {
    std::swap(components.items(a), components.items(b));
  }
  if (components.count > 0) components.items(1).name.assign("error");
}

void derive_ems_table(
    EmsModel& model, EmsComponentList& components,
    const std::function<void(std::int32_t term, const EmsComponentList&)>& each_term) {
  build_incidence(model);
  build_coefficients(model);
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    derive_ems(model, t, components);
    each_term(t, components);
  }
}

EmsLabel ems_label(const EmsModel& model, std::int32_t term) {
  if (term == model.term_count) return EmsLabel("error)");
  const EmsTerm& named = model.terms(term);
  EmsLabel label(named.view());
  label[static_cast<std::size_t>(named.length)] = ')';
  return label;
}

}  // namespace quindo
