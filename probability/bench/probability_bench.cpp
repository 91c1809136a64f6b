// Cost of each probability function at typical arguments; the t tail's series
// grows linearly with its d.f., the chi-square quantile's refinement with v.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "probability/probability.h"

namespace {

using namespace probability;

void BM_log_gamma(benchmark::State& state) {
  float x = 3.5f;
  for (auto _ : state) benchmark::DoNotOptimize(log_gamma(x));
}
BENCHMARK(BM_log_gamma);

void BM_student_t_tail(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(student_t_tail(1.96f, n));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_student_t_tail)->Arg(10)->Arg(1000)->Arg(1000000)->Complexity(benchmark::oN);

void BM_normal_tail(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(normal_tail(0.8f, true));   // rational formula
    benchmark::DoNotOptimize(normal_tail(2.5f, true));   // continued fraction
  }
}
BENCHMARK(BM_normal_tail);

void BM_normal_quantile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(normal_quantile(0.975f));
}
BENCHMARK(BM_normal_quantile);

// 5 and 10 d.f. by the exact sums, 61 by the cube-root approximation.
void BM_chisq_tail(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(chisq_tail(11.07f, n));
}
BENCHMARK(BM_chisq_tail)->Arg(5)->Arg(10)->Arg(60)->Arg(61);

void BM_incomplete_gamma(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(incomplete_gamma(2.0f, 5.0f));  // series
    benchmark::DoNotOptimize(incomplete_gamma(9.0f, 5.0f));  // continued fraction
  }
}
BENCHMARK(BM_incomplete_gamma);

void BM_chisq_quantile(benchmark::State& state) {
  const auto v = static_cast<float>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(chisq_quantile(0.95f, v));
}
BENCHMARK(BM_chisq_quantile)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_incomplete_beta(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(incomplete_beta(0.3f, 2.0f, 3.0f));
}
BENCHMARK(BM_incomplete_beta);

// Typical F tests, one with fractional d.f., and a large denominator.
void BM_f_lower_tail(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(f_lower_tail(3.33f, 5.0f, 10.0f));
    benchmark::DoNotOptimize(f_lower_tail(2.5f, 2.5f, 7.5f));
  }
}
BENCHMARK(BM_f_lower_tail);

void BM_f_lower_tail_large_denominator(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(f_lower_tail(3.84f, 1.0f, 1000.0f));
}
BENCHMARK(BM_f_lower_tail_large_denominator);

}  // namespace

BENCHMARK_MAIN();
