// WorkTeam::meet: a barrier of the team's members, spinning a while (the
// members of a count are on cores of their own, and a step takes some
// microseconds at the least) and then yielding the core, so that more
// members than free cores still go on; and members_for, the team a count
// is worth.
#include "engine/work_team.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kervantis {
namespace {

// The additions a member must have for its help to be worth having: some
// tens of milliseconds of one core's work, so that starting the threads, the
// meetings of a count and the waits for a member the system has put aside
// on a busy machine (a team of 15 on 100 vs 100 values took 11 ms where one
// thread takes 2.8) stay small beside them.
constexpr double min_additions_a_member = 5.0e7;

// Spins before a waiting member gives its core away.
constexpr int spins_before_yield = 4000;

void pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#endif
}

}  // namespace

void WorkTeam::meet() {
  if (size_ == 1) return;
  const std::int64_t round = round_.load(std::memory_order_acquire);
  if (arrived_.fetch_add(1, std::memory_order_acq_rel) == size_ - 1) {
    arrived_.store(0, std::memory_order_relaxed);
    round_.fetch_add(1, std::memory_order_acq_rel);
    return;
  }
  int spins = 0;
  while (round_.load(std::memory_order_acquire) == round) {
    if (++spins < spins_before_yield) {
      pause();
    } else {
      std::this_thread::yield();
    }
  }
}

std::int64_t members_for(double additions, std::int64_t threads) {
  const double worth = additions / min_additions_a_member;
  if (!(worth >= 2.0)) return 1;
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::min(worth, 1e6)), 1,
                                  std::max<std::int64_t>(threads, 1));
}

}  // namespace kervantis
