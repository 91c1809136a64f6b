// Speed of the exact tests on the largest problems the storage holds and on an
// everyday one, of each addition path, and of a whole session: in process, and
// the built program started with its answers piped in.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "console/console.h"
#include "kervantis/kervantis.h"

extern char** environ;

namespace {

using kervantis::Observations;
using kervantis::Storage;
using kervantis::VectorPath;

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

// 100 paired values whose magnitudes add up to 35999: Pitman's distribution
// fills 36000 elements.
Observations paired_at_limit() {
  Observations data;
  for (std::int32_t i = 1; i <= 100; ++i) data(i) = (i % 3 == 0 ? -360.0f : 360.0f);
  data(100) = 359.0f;
  return data;
}

// Sizes 5 and 95: five values of 749 and 95 spread over 0..748, 0 among
// them; need 8 * (1 + 5 * 749 + 749) = 35960.
Observations sizes_5_and_95() {
  Observations data;
  for (std::int32_t i = 1; i <= 5; ++i) data(i) = 749.0f;
  for (std::int32_t i = 6; i <= 100; ++i) data(i) = static_cast<float>(((i - 6) * 97) % 749);
  return data;
}

// Sizes 50 and 50: the 50 largest values add up to 664 and the largest is 14,
// so need = 53 * (1 + 664 + 14) = 35987.
Observations sizes_50_and_50() {
  Observations data;
  for (std::int32_t i = 1; i <= 36; ++i) data(i) = 13.0f;
  for (std::int32_t i = 37; i <= 50; ++i) data(i) = 14.0f;
  for (std::int32_t i = 51; i <= 100; ++i) data(i) = static_cast<float>(i % 13);
  // Mix the samples so that each holds large and small values.
  for (std::int32_t i = 1; i <= 50; i += 2) std::swap(data(i), data(i + 50));
  return data;
}

void BM_PairedTestsFullStorage(benchmark::State& state) {
  Bench b;
  const Observations data = paired_at_limit();
  if (kervantis::signed_sum_need(data, 100) != kervantis::storage_size) {
    state.SkipWithError("the problem does not fill the storage");
    return;
  }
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
  // Pitman's need on the shifted values, from the function the test itself uses.
  Observations shifted = data;
  const float smallest = *std::min_element(&shifted(1), &shifted(n1 + n2) + 1);
  for (std::int32_t i = 1; i <= n1 + n2; ++i) shifted(i) = shifted(i) - smallest;
  const std::int64_t need = kervantis::split_sum_need(shifted, n1, n2);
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

void BM_TwoSampleTestsSizes5And95(benchmark::State& state) {
  run_two_samples(state, sizes_5_and_95(), 5, 95);
}
BENCHMARK(BM_TwoSampleTestsSizes5And95)->Unit(benchmark::kMillisecond);

void BM_TwoSampleTestsEqualSizes(benchmark::State& state) {
  run_two_samples(state, sizes_50_and_50(), 50, 50);
}
BENCHMARK(BM_TwoSampleTestsEqualSizes)->Unit(benchmark::kMillisecond);

// An everyday problem: ten differences with two zeros, and two samples of 3
// and 4.
void BM_EverydayProblems(benchmark::State& state) {
  Bench b;
  Observations paired;
  const float d[] = {4, 0, -2, 7, 9, 3, 0, 5, -1, 12};
  for (std::int32_t i = 1; i <= 10; ++i) paired(i) = d[i - 1];
  Observations samples;
  const float s[] = {1, 4, 6, 2, 8, 9, 10};
  for (std::int32_t i = 1; i <= 7; ++i) samples(i) = s[i - 1];
  for (auto _ : state) {
    Observations scaled = paired;
    kervantis::paired_tests(b.work, scaled, 10, *b.storage, kervantis::storage_size,
                            b.console.user());
    scaled = samples;
    kervantis::two_sample_tests(b.work, scaled, 3, 4, 7, *b.storage, kervantis::storage_size,
                                b.console.user());
    benchmark::DoNotOptimize(b.storage.get());
  }
}
BENCHMARK(BM_EverydayProblems)->Unit(benchmark::kMicrosecond);

// The arithmetic alone on each addition path the machine runs (argument: the
// path number), the paired problem and the balanced two samples at the limit.
void BM_PathsAtTheLimit(benchmark::State& state) {
  const auto path = static_cast<VectorPath>(state.range(0));
  if (!kervantis::vector_path_available(path)) {
    state.SkipWithError("this processor lacks the path");
    return;
  }
  Bench b;
  const Observations paired = paired_at_limit();
  const Observations balanced = sizes_50_and_50();
  for (auto _ : state) {
    Observations scaled = paired;
    benchmark::DoNotOptimize(kervantis::paired_exact_tests(b.work, scaled, 100, *b.storage,
                                                           kervantis::storage_size, path));
    scaled = balanced;
    benchmark::DoNotOptimize(kervantis::two_sample_exact_tests(
        b.work, scaled, 50, 50, 100, *b.storage, kervantis::storage_size, path));
  }
}
BENCHMARK(BM_PathsAtTheLimit)
    ->ArgName("path")
    ->Arg(static_cast<int>(VectorPath::scalar))
    ->Arg(static_cast<int>(VectorPath::sse2))
    ->Arg(static_cast<int>(VectorPath::avx2))
    ->Unit(benchmark::kMillisecond);

// The answers of a whole session: the paired problem at the limit typed in,
// power 0, and no second problem.
std::string session_answers() {
  const Observations data = paired_at_limit();
  std::string answers = "P\nK\nD\n100\n";
  for (std::int32_t i = 1; i <= 100; ++i) {
    answers += std::to_string(static_cast<int>(data(i)));
    answers += i % 10 == 0 ? "\n" : " ";
  }
  return answers + "0\nN\n";
}

// The whole dialogue in process: banner, the problem, the end.
void BM_WholeSessionInProcess(benchmark::State& state) {
  const std::string answers = session_answers();
  NullBuffer sink;
  for (auto _ : state) {
    std::istringstream keyboard(answers);
    std::ostream screen(&sink);
    std::ostream errors(&sink);
    console::Console con(keyboard, screen, errors, {}, false);
    const int status = console::run_dialogue(con, kervantis::kervantis_main);
    if (status != 0) state.SkipWithError("the session did not end normally");
  }
}
BENCHMARK(BM_WholeSessionInProcess)->Unit(benchmark::kMillisecond);

#ifdef KERVANTIS_PROGRAM
// The built program started as a user starts it, the answers on a pipe and
// the screen thrown away: wall time from the start to the end of the process.
void BM_WholeSessionProgram(benchmark::State& state) {
  const std::string answers = session_answers();
  char program[] = KERVANTIS_PROGRAM;
  char* argv[] = {program, nullptr};
  for (auto _ : state) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    // The answers fit the pipe's buffer, so they are written before the start.
    if (write(pipe_ends[1], answers.data(), answers.size()) !=
        static_cast<ssize_t>(answers.size())) {
      state.SkipWithError("the answers did not fit the pipe");
      return;
    }
    close(pipe_ends[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not run to its normal end");
      return;
    }
  }
}
BENCHMARK(BM_WholeSessionProgram)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
