// A team of threads for one count of the exact engine: the caller and
// size() - 1 threads started for the count, each running the same job with
// its own number, meeting at barriers between the steps whose additions
// depend on one another. The team only shares out the work: which
// additions each element gets, and in which order, is the job's, so the
// counts are the same bits for every size of team.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace kervantis {

class WorkTeam {
 public:
  explicit WorkTeam(std::int64_t size) : size_(size < 1 ? 1 : size) {}
  WorkTeam(const WorkTeam&) = delete;
  WorkTeam& operator=(const WorkTeam&) = delete;

  std::int64_t size() const { return size_; }

  // job(t) on members t = 0..size() - 1, the caller being member 0; returns
  // when every member has ended.
  template <class Job>
  void run(Job&& job) {
    std::vector<std::thread> others;
    others.reserve(static_cast<std::size_t>(size_ - 1));
    for (std::int64_t t = 1; t < size_; ++t) others.emplace_back([&job, t] { job(t); });
    job(std::int64_t{0});
    for (std::thread& other : others) other.join();
  }

  // Every member waits here until all have come: what each wrote before is
  // then seen by all.
  void meet();

 private:
  std::int64_t size_;
  std::atomic<std::int64_t> arrived_{0};
  std::atomic<std::int64_t> round_{0};
};

// The members that share a count of about additions element additions: one
// for every min_additions_a_member of them, at most threads, at least 1. A
// small problem stays on one thread, where starting and meeting would cost
// more than the additions.
std::int64_t members_for(double additions, std::int64_t threads);

}  // namespace kervantis
