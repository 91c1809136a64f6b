// A team of threads for one count of the exact engine: the caller and
// size() - 1 threads started for the count, each running the same job with
// its own number, meeting at barriers between the steps whose additions
// depend on one another. The team only shares out the work: which
// additions each element gets, and in which order, is the job's, so the
// counts are the same bits for every size of team.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

namespace kervantis {

class WorkTeam {
 public:
  // A team of size members, of which the system is taken to start at most
  // startable threads: past them a start fails as when the system gives no
  // more (the way to try the count alone after a failed start).
  explicit WorkTeam(std::int64_t size,
                    std::int64_t startable = std::numeric_limits<std::int64_t>::max())
      : size_(size < 1 ? 1 : size), startable_(startable) {}
  WorkTeam(const WorkTeam&) = delete;
  WorkTeam& operator=(const WorkTeam&) = delete;

  std::int64_t size() const { return size_; }

  // job(t) on members t = 0..size() - 1, the caller being member 0; returns
  // when every member has ended. The members start only once all the
  // threads are there: when the system gives fewer (or no memory for them),
  // none runs the job, and run returns false for the caller to count alone.
  template <class Job>
  bool run(Job&& job) {
    std::atomic<int> start{0};  // 0 waiting, 1 go, 2 given up
    std::vector<std::thread> others;
    try {
      others.reserve(static_cast<std::size_t>(size_ - 1));
      for (std::int64_t t = 1; t < size_; ++t) {
        if (t > startable_) {
          throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        others.emplace_back([&job, &start, t] {
          while (start.load(std::memory_order_acquire) == 0) std::this_thread::yield();
          if (start.load(std::memory_order_acquire) == 1) job(t);
        });
      }
    } catch (const std::exception&) {
      start.store(2, std::memory_order_release);
      for (std::thread& other : others) other.join();
      return false;
    }
    start.store(1, std::memory_order_release);
    job(std::int64_t{0});
    for (std::thread& other : others) other.join();
    return true;
  }

  // Every member waits here until all have come: what each wrote before is
  // then seen by all.
  void meet();

 private:
  std::int64_t size_;
  std::int64_t startable_;
  std::atomic<std::int64_t> arrived_{0};
  std::atomic<std::int64_t> round_{0};
};

// The memory a member's thread may take beside its working lists, counted
// in 8-byte elements: the pages of its stack the count touches, 256 KiB at
// most.
inline constexpr std::int64_t member_stack_elements = 32768;

// The members that share a count of about additions element additions: one
// for every min_additions_a_member of them, at most threads, at least 1. A
// small problem stays on one thread, where starting and meeting would cost
// more than the additions.
std::int64_t members_for(double additions, std::int64_t threads);

}  // namespace kervantis
