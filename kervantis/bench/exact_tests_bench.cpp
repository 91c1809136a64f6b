// Speed of the exact tests on the largest problems the storage holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <streambuf>

#include "console/console.h"
#include "kervantis/kervantis.h"

namespace {

using kervantis::Observations;
using kervantis::Storage;

// A screen that drops what it is given, so that output costs no memory.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Bench {
  NullBuffer sink;
  std::ostream screen{&sink};
  std::ostream errors{&sink};
  std::istringstream keyboard;
  console::Console console{keyboard, screen, errors, {}, false};
  std::unique_ptr<Storage> storage = std::make_unique<Storage>();
  Observations work;
};

// Pitman's need for two samples, worked out as the test does.
std::int64_t two_sample_need(const Observations& values, std::int32_t n1, std::int32_t n2) {
  Observations sorted = values;
  const std::int32_t n = n1 + n2;
  std::sort(&sorted(1), &sorted(n) + 1);
  std::int64_t top = 1;
  for (std::int32_t i = n - n1 + 1; i <= n; ++i) top += static_cast<std::int64_t>(sorted(i));
  return (std::min(n1, n2) + 3) * (top + static_cast<std::int64_t>(sorted(n)));
}

// 100 paired values whose magnitudes add up to 35999: Pitman's distribution
// fills 36000 elements.
void BM_PairedTestsFullStorage(benchmark::State& state) {
  Bench b;
  Observations data;
  for (std::int32_t i = 1; i <= 100; ++i) data(i) = (i % 3 == 0 ? -360.0f : 360.0f);
  data(100) = 359.0f;
  for (auto _ : state) {
    Observations scaled = data;
    kervantis::paired_tests(b.work, scaled, 100, *b.storage, kervantis::storage_size,
                            b.console.user());
    benchmark::DoNotOptimize(b.storage.get());
  }
}
BENCHMARK(BM_PairedTestsFullStorage)->Unit(benchmark::kMillisecond);

void run_two_samples(benchmark::State& state, const Observations& data, std::int32_t n1,
                     std::int32_t n2) {
  const std::int64_t need = two_sample_need(data, n1, n2);
  if (need > kervantis::storage_size || need < kervantis::storage_size - 100) {
    state.SkipWithError("the problem does not fill the storage");
    return;
  }
  state.counters["need"] = static_cast<double>(need);
  Bench b;
  for (auto _ : state) {
    Observations scaled = data;
    kervantis::two_sample_tests(b.work, scaled, n1, n2, n1 + n2, *b.storage,
                                kervantis::storage_size, b.console.user());
    benchmark::DoNotOptimize(b.storage.get());
  }
}

// Sizes 5 and 95: five values of 749 and 95 spread over 0..748; need 35960.
void BM_TwoSampleTestsSizes5And95(benchmark::State& state) {
  Observations data;
  for (std::int32_t i = 1; i <= 5; ++i) data(i) = 749.0f;
  for (std::int32_t i = 6; i <= 100; ++i) data(i) = static_cast<float>((i * 97) % 749);
  run_two_samples(state, data, 5, 95);
}
BENCHMARK(BM_TwoSampleTestsSizes5And95)->Unit(benchmark::kMillisecond);

// Sizes 50 and 50: the 50 largest values add up to 664 and the largest is 14,
// so need = 53 * (1 + 664 + 14) = 35987.
void BM_TwoSampleTestsEqualSizes(benchmark::State& state) {
  Observations data;
  for (std::int32_t i = 1; i <= 36; ++i) data(i) = 13.0f;
  for (std::int32_t i = 37; i <= 50; ++i) data(i) = 14.0f;
  for (std::int32_t i = 51; i <= 100; ++i) data(i) = static_cast<float>(i % 13);
  // Mix the samples so that each holds large and small values.
  for (std::int32_t i = 1; i <= 50; i += 2) std::swap(data(i), data(i + 50));
  run_two_samples(state, data, 50, 50);
}
BENCHMARK(BM_TwoSampleTestsEqualSizes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
