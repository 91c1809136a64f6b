// ShiftTeam: the exact tests at several shifts side by side, one thread a
// test, each with its own work lists and table, the tables together within
// --max-memory; a test whose table does not fit beside the others' is made
// again alone once they are done.
#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

#include "kervantis/estimates.h"

namespace kervantis {

ShiftTeam::ShiftTeam(ShiftWork& main, std::int64_t width)
    : main_(main), width_(std::max<std::int64_t>(width, 1)) {}

// The test at t in work, the work's flags carried into the outcome.
ShiftOutcome ShiftTeam::try_one(std::int64_t t, const ShiftVerdict& test, ShiftWork& work) const {
  work.refused_memory = 0;
  work.stopped = false;
  work.put_off = false;
  ShiftOutcome o = test(t, work);
  o.stopped = work.stopped;
  o.refused_memory = work.refused_memory;
  if (o.stopped) o.fits = false;
  return o;
}

void ShiftTeam::try_shifts(std::span<const std::int64_t> shifts, const ShiftVerdict& test,
                           std::span<ShiftOutcome> outcomes) {
  const auto count = static_cast<std::int64_t>(shifts.size());
  const auto worth = static_cast<std::int64_t>(static_cast<double>(count) * test_additions_ /
                                               side_by_side_member_additions);
  const std::int64_t members = std::min({width_, count, std::max<std::int64_t>(worth, 1)});
  if (members <= 1) {
    for (std::int64_t k = 0; k < count; ++k) outcomes[k] = try_one(shifts[k], test, main_);
    return;
  }
  // Each member counts on one thread: the team's threads are the tests'.
  while (static_cast<std::int64_t>(others_.size()) < members - 1) {
    others_.push_back(std::make_unique<ShiftWork>());
  }
  std::vector<ShiftWork*> works{&main_};
  for (std::int64_t k = 0; k + 1 < members; ++k) works.push_back(others_[k].get());
  const Counting alone = main_.counting;
  room_.limit = main_.max_memory;
  room_.held = 0;
  for (ShiftWork* w : works) {
    w->max_memory = main_.max_memory;
    w->counting = alone;
    w->counting.threads = 1;
    w->room = &room_;
    CountTable& counts = w->borrowed_table != nullptr ? *w->borrowed_table : w->own_table;
    room_.held += counts.bytes();
  }
  std::vector<char> put_off(shifts.size(), 0);
  std::atomic<std::int64_t> next{0};
  auto member = [&](ShiftWork& work) {
    for (std::int64_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) {
      try {
        outcomes[k] = try_one(shifts[k], test, work);
        put_off[k] = work.put_off ? 1 : 0;
      } catch (...) {
        // No table from the system (or anything else thrown): made again
        // alone, where it throws as it would have.
        put_off[k] = 1;
      }
    }
  };
  std::vector<std::thread> threads;
  try {
    for (std::int64_t k = 1; k < members; ++k) threads.emplace_back(member, std::ref(*works[k]));
  } catch (const std::system_error&) {
    // Fewer threads than asked: the members started and this one do it all.
  }
  member(main_);
  for (std::thread& thread : threads) thread.join();
  for (ShiftWork* w : works) w->room = nullptr;
  main_.counting = alone;
  // The tests put off, alone, the others' tables given back first.
  if (std::find(put_off.begin(), put_off.end(), 1) == put_off.end()) return;
  others_.clear();
  for (std::int64_t k = 0; k < count; ++k) {
    if (put_off[k] != 0) outcomes[k] = try_one(shifts[k], test, main_);
  }
}

}  // namespace kervantis
