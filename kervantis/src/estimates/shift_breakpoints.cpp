// ShiftBreakpoints: the shifts at which a rank test's statistic or ties
// change, the Walsh averages or the differences of the two samples, counted
// and selected by rank over the sorted values without being formed.
#include <algorithm>

#include "kervantis/estimates.h"

namespace kervantis {
namespace {

// t / 2 rounded down.
std::int64_t half_down(std::int64_t t) { return t >= 0 ? t / 2 : -((1 - t) / 2); }

}  // namespace

ShiftBreakpoints ShiftBreakpoints::walsh(std::span<const std::int64_t> whole) {
  ShiftBreakpoints b;
  b.walsh_ = true;
  b.unit_ = 4;
  b.a_.assign(whole.begin(), whole.end());
  std::sort(b.a_.begin(), b.a_.end());
  const auto n = static_cast<std::int64_t>(whole.size());
  b.count_ = n * (n + 1) / 2;
  return b;
}

ShiftBreakpoints ShiftBreakpoints::differences(std::span<const std::int64_t> whole,
                                               std::size_t n1) {
  ShiftBreakpoints b;
  b.walsh_ = false;
  b.unit_ = 2;
  b.a_.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n1));
  b.b_.assign(whole.begin() + static_cast<std::ptrdiff_t>(n1), whole.end());
  std::sort(b.a_.begin(), b.a_.end());
  std::sort(b.b_.begin(), b.b_.end());
  b.count_ = static_cast<std::int64_t>(b.a_.size()) * static_cast<std::int64_t>(b.b_.size());
  return b;
}

// A breakpoint is 2 (w_i + w_j) or 2 (x_i - y_j) steps: at most t when the
// sum or difference is at most t / 2 rounded down.
std::int64_t ShiftBreakpoints::at_most(std::int64_t t) const {
  return walsh_ ? walsh_sums_at_most(a_, half_down(t)) : differences_at_most(a_, b_, half_down(t));
}

std::int64_t ShiftBreakpoints::below(std::int64_t t) const { return at_most(t - 1); }

std::int64_t ShiftBreakpoints::select(std::int64_t k) const {
  return 2 * (walsh_ ? select_walsh_sum(a_, k) : select_difference(a_, b_, k));
}

std::vector<std::int64_t> ShiftBreakpoints::all_distinct() const {
  std::vector<std::int64_t> a = a_;
  std::vector<std::int64_t> b = b_;
  a.erase(std::unique(a.begin(), a.end()), a.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  std::vector<std::int64_t> all;
  if (walsh_) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      for (std::size_t j = i; j < a.size(); ++j) all.push_back(2 * (a[i] + a[j]));
    }
  } else {
    for (std::int64_t x : a) {
      for (std::int64_t y : b) all.push_back(2 * (x - y));
    }
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

std::int64_t ShiftBreakpoints::distinct_bound() const {
  auto distinct = [](const std::vector<std::int64_t>& sorted) {
    std::int64_t d = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) d += i == 0 || sorted[i] != sorted[i - 1];
    return d;
  };
  const std::int64_t d = distinct(a_);
  return walsh_ ? d * (d + 1) / 2 : d * distinct(b_);
}

}  // namespace kervantis
