// Speed of the commonest console operations: forming the t-statistic record,
// a listing line whose labels run on through a group and reversion, and
// reading a free-form answer of ten numbers.
#include <benchmark/benchmark.h>

#include <array>
#include <sstream>

#include "console/console.h"

namespace {

using namespace console;

// Each benchmark drives a real Console over in-memory streams, so the timings cover formatting and
// parsing without terminal or disk. The console, variables and item lists are built before the
// timed loop, leaving one record written or one answer read per pass. Both writers empty the
// growing screen now and then.
constexpr auto kTLine =
    format_text<"(' Student''s t-statistic = ',G11.4,' with',I3,' d.f.  (P-value =',F7.4,')')">;

void format_t_statistic_record(benchmark::State& state) {
  std::istringstream keyboard;
  std::ostringstream screen, err;
  Console console(keyboard, screen, err, {}, true);
  // float and int32_t match G11.4, I3 and F7.4; a double would not build.
  float t = 2.345f;
  std::int32_t df = 10;
  float p = 0.0312f;
  for (auto _ : state) {
    write_formatted(console.user(), kTLine, t, df, p);
    // Bounds memory: past 1048576 bytes the text is dropped, rarely enough to cost little per
    // pass.
    if (screen.tellp() > (1 << 20)) screen.str({});
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(format_t_statistic_record);

constexpr auto kLabelLine =
    format_text<"(8X,I3,'.',5X,A15,5X,A15,5X,A15,:/(25X,A15,5X,A15,5X,A15))">;

void format_label_listing(benchmark::State& state) {
  std::istringstream keyboard;
  std::ostringstream screen, err;
  Console console(keyboard, screen, err, {}, true);
  const FixedText<15> label{"Label number 01"};
  std::int32_t subject = 1;
  for (auto _ : state) {
    // Three labels fill the first record; two remain at the colon, so the slash starts a second,
    // ending at its third A15.
    write_formatted(console.user(), kLabelLine, subject, label, label, label, label, label);
    if (screen.tellp() > (1 << 20)) screen.str({});
    benchmark::DoNotOptimize(subject);
  }
}
BENCHMARK(format_label_listing);

void read_ten_numbers(benchmark::State& state) {
  std::istringstream keyboard("1.5 -2 3.25 4e-3 5 6.125,7 8 9.5 10.0625\n");
  std::ostringstream screen, err;
  Console console(keyboard, screen, err, {}, true);
  std::array<float, 10> x{};
  const ReadItem items[] = {x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9]};
  for (auto _ : state) {
    // Without this rewind the second pass would meet the end of input, which Recovery::none turns
    // into the end of the run.
    keyboard.clear();
    keyboard.seekg(0);
    benchmark::DoNotOptimize(read_list(console.user(), Recovery::none, std::span(items)));
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(read_ten_numbers);

}  // namespace

BENCHMARK_MAIN();
