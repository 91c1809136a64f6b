// Cost of each probability function at typical arguments and at the extreme
// d.f. the dialogues accept (up to 2^31 - 128, and F d.f. to the float range):
// the t tail's series grows linearly with its d.f. up to 1000, beyond which
// the double-precision incomplete beta takes over; each call must stay well
// under a millisecond.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "probability/double_precision.h"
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
BENCHMARK(BM_student_t_tail)->Arg(10)->Arg(1000)->Arg(1001)->Arg(1000000)->Arg(2147483520);

void BM_normal_tail(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(normal_tail(0.8f, true));  // rational formula
    benchmark::DoNotOptimize(normal_tail(2.5f, true));  // continued fraction
  }
}
BENCHMARK(BM_normal_tail);

void BM_normal_quantile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(normal_quantile(0.975f));
}
BENCHMARK(BM_normal_quantile);

// Up to 60 d.f. by the exact sums, beyond by the double-precision incomplete
// gamma, at the statistic's mean (the slowest point of its series).
void BM_chisq_tail(benchmark::State& state) {
  const auto n = static_cast<std::int32_t>(state.range(0));
  const float x = n <= 10 ? 11.07f : static_cast<float>(n);
  for (auto _ : state) benchmark::DoNotOptimize(chisq_tail(x, n));
}
BENCHMARK(BM_chisq_tail)
    ->Arg(5)
    ->Arg(10)
    ->Arg(60)
    ->Arg(61)
    ->Arg(1000)
    ->Arg(19999)
    ->Arg(20001)
    ->Arg(2147483520);

void BM_incomplete_gamma(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(incomplete_gamma(5.0f, 2.0f));  // series
    benchmark::DoNotOptimize(incomplete_gamma(5.0f, 9.0f));  // continued fraction
  }
}
BENCHMARK(BM_incomplete_gamma);

void BM_chisq_quantile(benchmark::State& state) {
  const auto v = static_cast<float>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(chisq_quantile(0.95f, v));
}
BENCHMARK(BM_chisq_quantile)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(1001)
    ->Arg(1000000)
    ->Arg(2147483520);

// An upper tail of 0.00001, as the dialogue passes it: 1 - P in double.
void BM_chisq_quantile_small_upper_tail(benchmark::State& state) {
  const auto v = static_cast<float>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(chisq_quantile(1.0 - 0.00001, v));
}
BENCHMARK(BM_chisq_quantile_small_upper_tail)->Arg(1)->Arg(1000)->Arg(2147483520);

// The double-precision percentile at the inputs that were once slowest or
// wrong: 0.001 d.f., the Newton search near 2e4 d.f. (just below the
// incomplete gamma's uniform expansion), and 1.5e31 d.f., where the search
// halves its bracket down to the resolution of ln c.
void BM_chisq_quantile_double_path(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(chisq_quantile(1.0 - 0.005, 0.0010592537f));
    benchmark::DoNotOptimize(chisq_quantile(0.5, 19999.0f));
    benchmark::DoNotOptimize(chisq_quantile(0.5, 1.5171697e31f));
  }
}
BENCHMARK(BM_chisq_quantile_double_path);

void BM_normal_quantile_centre(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(normal_quantile(0.499995f));
}
BENCHMARK(BM_normal_quantile_centre);

void BM_incomplete_beta(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(incomplete_beta(2.0f, 3.0f, 0.3f));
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

// Both d.f. equal and large, at F = 1 (the slowest point of the continued
// fraction): 1e5, 2^31 - 128, just below and above the uniform expansion's
// start (half d.f. of 4e9), and the top of the float range.
void BM_f_lower_tail_large_both(benchmark::State& state) {
  const float d = state.range(0) == 0 ? 3e38f : static_cast<float>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(f_lower_tail(1.0f, d, d));
}
BENCHMARK(BM_f_lower_tail_large_both)
    ->Arg(100000)
    ->Arg(2147483520)
    ->Arg(7999999488)
    ->Arg(8000000000)
    ->Arg(0);

// One d.f. small and the other huge, on either side: BGRAT.
void BM_f_lower_tail_lopsided(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(f_lower_tail(2.0f, 3.0f, 1e9f));
    benchmark::DoNotOptimize(f_lower_tail(0.5f, 1e9f, 3.0f));
    benchmark::DoNotOptimize(f_lower_tail(1e30f, 1.0f, 3e38f));
  }
}
BENCHMARK(BM_f_lower_tail_lopsided);

// Small d.f. by the double-precision incomplete beta: a denominator below 2,
// a numerator below 0.01, and both half d.f. huge and unequal.
void BM_f_lower_tail_small_and_unequal(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(f_lower_tail(17507.26f, 100.0f, 1.0f));
    benchmark::DoNotOptimize(f_lower_tail(8.2942856e-42f, 0.01f, 100.0f));
    benchmark::DoNotOptimize(f_lower_tail(1.0000031f, 5.0040275e24f, 3.8498633e12f));
  }
}
BENCHMARK(BM_f_lower_tail_small_and_unequal);

// The double-precision functions the one-command modes call, at their
// slowest points found over random arguments across the accepted ranges:
// the chi-square percentile just below the incomplete gamma's uniform
// expansion (shape 1e4), the t percentile at 5e8 d.f. (BGRAT), the F tail
// with both d.f. near 1e6 at F = 1 (the fraction), and the normal
// percentile of the smallest double.
void BM_double_precision(benchmark::State& state) {
  namespace pd = probability::double_precision;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pd::chisq_upper_quantile(0.0361287, 17944.7));
    benchmark::DoNotOptimize(pd::student_t_upper_quantile(0.00233318, 5.0468e8));
    benchmark::DoNotOptimize(pd::f_tail(0.999966, 514569.0, 985981.0, true));
    benchmark::DoNotOptimize(pd::normal_upper_quantile(4.9e-324));
  }
}
BENCHMARK(BM_double_precision);

}  // namespace

BENCHMARK_MAIN();
