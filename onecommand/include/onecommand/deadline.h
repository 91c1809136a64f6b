// The bound of --max-time on the exact computations of a run: the moment
// they must stop by, counted on the steady clock from the run's start, and
// the problem line that names it when one is stopped.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace onecommand {

class Deadline {
 public:
  // No bound.
  Deadline() = default;
  // seconds of wall-clock time from now; 0 or less: no bound.
  explicit Deadline(double seconds) : seconds_(seconds) {
    if (seconds > 0.0) {
      end_ = std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                 std::chrono::duration<double>(seconds));
    }
  }

  bool bounded() const { return seconds_ > 0.0; }
  // Whether the time is up: a computation asks now and then (a look at the
  // clock costs some tens of nanoseconds) and stops once it is.
  bool passed() const { return bounded() && std::chrono::steady_clock::now() >= end_; }
  double seconds() const { return seconds_; }

  // "WHAT was stopped after 60 s (--max-time 60)".
  std::string stopped(std::string_view what) const;

 private:
  double seconds_ = 0.0;
  std::chrono::steady_clock::time_point end_{};
};

}  // namespace onecommand
