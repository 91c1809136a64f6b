/*
 * Times coefficient building and the derivation of every statement for one model of four random
 * factors, built once outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "quindo/ems_model.h"

namespace {

// The full factorial of four random factors: 15 terms, every statement long.
quindo::EmsModel four_factor_model() {
  quindo::EmsModel model;
  quindo::split_terms(
      quindo::squeeze_model(quindo::ModelFormula("A+B+C+D+AB+AC+AD+BC+BD+CD+ABC+ABD+ACD+BCD+ABCD")),
      model);
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    const quindo::EmsTerm& term = model.terms(t);
    if (quindo::is_main_effect(term)) {
      model.factors(++model.factor_count) = quindo::EmsFactor{term.name[0], 3, 'R'};
    }
  }
  quindo::append_error_term(model);
  // The replicate factor is now last and has 0 levels. It is absent from the typed terms, so
  // leaving 0 would multiply their components away and shorten the derivation being timed.
  model.factors(model.factor_count).levels = 2;
  quindo::build_incidence(model);
  return model;
}

void BM_DeriveEveryStatement(benchmark::State& state) {
  quindo::EmsModel model = four_factor_model();
  quindo::EmsComponentList list;
  for (auto _ : state) {
    quindo::build_coefficients(model);
    for (std::int32_t t = 1; t <= model.term_count; ++t) {
      quindo::derive_ems(model, t, list);
      benchmark::DoNotOptimize(list.count);
    }
  }
}
BENCHMARK(BM_DeriveEveryStatement);

}  // namespace

BENCHMARK_MAIN();
