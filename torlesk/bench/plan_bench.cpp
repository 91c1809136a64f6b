// The generator alone, and a whole block of the largest size drawn in each mode.
#include <benchmark/benchmark.h>

#include <memory>

#include "torlesk/plan.h"
#include "torlesk/seeds.h"

namespace {

void uniform_random_draw(benchmark::State& state) {
  // The seeds live outside the loop, so each iteration draws the next number of one sequence.
  std::int32_t s1 = 123, s2 = 456, s3 = 789;
  for (auto _ : state) benchmark::DoNotOptimize(torlesk::uniform_random(s1, s2, s3));
}
BENCHMARK(uniform_random_draw);

void assignment_block(benchmark::State& state) {
  auto plan = std::make_unique<torlesk::PlanState>();
  plan->seed1 = 123, plan->seed2 = 456, plan->seed3 = 789;
  // 400 subjects over 20 treatments gives 20 of each, so the same sizes suit the equal-numbers
  // mode.
  plan->ns = torlesk::max_subjects;
  plan->nt = 20;
  plan->assignment_mode = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    torlesk::draw_assignments(*plan);
    benchmark::DoNotOptimize(&plan->assignment_list(1));
  }
}
BENCHMARK(assignment_block)->Arg(1)->Arg(2);

void permutation_block(benchmark::State& state) {
  auto plan = std::make_unique<torlesk::PlanState>();
  plan->seed1 = 123, plan->seed2 = 456, plan->seed3 = 789;
  // Equal numbers need a multiple of 5!: 360 / 120 gives each ordering three times, whereas 400
  // would leave 40 over.
  plan->ns = 360;
  plan->nt = 5;
  // Needs nt set first, and stays outside the loop so that only the drawing is timed.
  torlesk::build_permutation_table(*plan);
  plan->permutation_mode = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    torlesk::draw_permutations(*plan);
    benchmark::DoNotOptimize(&plan->permutation_choice(1));
  }
}
BENCHMARK(permutation_block)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
