// settle_network: the exact test's network settled stage by stage, each
// stage's nodes and pasts in hash tables of their own.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "exact_table_network.h"

namespace mulberan::exact_network {

namespace {

std::uint64_t mixed(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

template <class T>
std::uint64_t bytes_of(const std::vector<T>& v) {
  return static_cast<std::uint64_t>(v.capacity()) * sizeof(T);
}

// The nodes of a stage: their keys (the sorted remaining row totals, width
// a node) one after another, found through an open-addressing hash table.
class NodeTable {
 public:
  explicit NodeTable(std::size_t width) : width_(width), slots_(1024, 0) {}

  std::size_t size() const { return keys_.size() / width_; }
  const std::int32_t* key(std::size_t node) const { return keys_.data() + node * width_; }

  std::uint32_t find_or_add(const std::int32_t* key) {
    if (2 * (size() + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) {
        keys_.insert(keys_.end(), key, key + width_);
        slots_[at] = static_cast<std::uint32_t>(size());
        return slots_[at] - 1;
      }
      if (std::memcmp(this->key(slot - 1), key, width_ * sizeof(std::int32_t)) == 0) {
        return slot - 1;
      }
    }
  }

  // The node of a key known to be in the table.
  std::uint32_t find(const std::int32_t* key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (std::memcmp(this->key(slot - 1), key, width_ * sizeof(std::int32_t)) == 0) {
        return slot - 1;
      }
    }
  }

  void clear() {
    keys_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
  }

  std::uint64_t bytes() const { return bytes_of(keys_) + bytes_of(slots_); }

 private:
  std::uint64_t hash(const std::int32_t* key) const {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (std::size_t k = 0; k < width_; ++k) h = mixed(h ^ static_cast<std::uint32_t>(key[k]));
    return h;
  }

  void grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t node = 0; node < size(); ++node) {
      std::size_t at = hash(key(node)) & mask;
      while (slots[at] != 0) at = (at + 1) & mask;
      slots[at] = static_cast<std::uint32_t>(node + 1);
    }
    slots_ = std::move(slots);
  }

  std::size_t width_;
  std::vector<std::int32_t> keys_;
  std::vector<std::uint32_t> slots_;
};

// A past at a node: its log product so far, and the mass of the paths merged
// into it (each path's weight relative to this past's).
struct Past {
  Real value;
  Real mass;
  std::int64_t key;  // the value to 2^-scale, for merging
  std::uint32_t node;
};

class PastTable {
 public:
  explicit PastTable(Real scale) : scale_(scale), slots_(1024, 0) {}

  void add(std::uint32_t node, Real value, Real mass) {
    if (2 * (entries_.size() + 1) > slots_.size()) grow();
    const std::int64_t key = std::llround(value * scale_);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(node, key) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) {
        entries_.push_back({value, mass, key, node});
        slots_[at] = static_cast<std::uint32_t>(entries_.size());
        return;
      }
      Past& past = entries_[slot - 1];
      if (past.node == node && past.key == key) {
        past.mass += mass * std::exp(value - past.value);
        return;
      }
    }
  }

  std::vector<Past>& entries() { return entries_; }

  void clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), 0);
  }

  std::uint64_t bytes() const { return bytes_of(entries_) + bytes_of(slots_); }

 private:
  static std::uint64_t hash(std::uint32_t node, std::int64_t key) {
    return mixed(static_cast<std::uint64_t>(key) * 0x9e3779b97f4a7c15ULL ^ node);
  }

  void grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      std::size_t at = hash(entries_[k].node, entries_[k].key) & mask;
      while (slots[at] != 0) at = (at + 1) & mask;
      slots[at] = static_cast<std::uint32_t>(k + 1);
    }
    slots_ = std::move(slots);
  }

  Real scale_;
  std::vector<Past> entries_;
  std::vector<std::uint32_t> slots_;
};

// A future at a node: a value of its completions (-infinity for those that
// count with every past the node can have), the log of the sum of
// exp(value) over the completions of that value, and over those up to it.
struct Future {
  Real value;
  Real log_mass;
  Real log_upto;
};

constexpr Real minus_infinity = -std::numeric_limits<Real>::infinity();

// log(exp(a) + exp(b)).
Real log_sum(Real a, Real b) {
  if (a == minus_infinity) return b;
  if (b == minus_infinity) return a;
  return std::max(a, b) + std::log1p(std::exp(-std::fabs(a - b)));
}

struct Survivor {
  Real value;
  Real mass;
};

// Calls emit(child, increment) for every share x of a column's total within
// the remaining row totals (largest first): row i takes from
// max(0, left - caps after i) to min(r(i), left), the last row what is left;
// child is the totals after it, sorted, and increment -sum log x(i)!.
class Shares {
 public:
  Shares(std::size_t width, const std::vector<Real>& lf)
      : lf_(lf), x_(width), child_(width), caps_after_(width + 1) {}

  template <class Emit>
  void each(std::span<const std::int32_t> remaining, std::int64_t column, const Emit& emit) {
    const std::size_t width = remaining.size();
    caps_after_[width] = 0;
    for (std::size_t i = width; i-- > 0;) caps_after_[i] = caps_after_[i + 1] + remaining[i];
    step(remaining, 0, column, 0, emit);
  }

 private:
  template <class Emit>
  void step(std::span<const std::int32_t> remaining, std::size_t i, std::int64_t left,
            Real increment, const Emit& emit) {
    const std::size_t width = remaining.size();
    if (i + 1 == width) {
      x_[i] = static_cast<std::int32_t>(left);
      increment -= lf_[static_cast<std::size_t>(left)];
      for (std::size_t k = 0; k < width; ++k) child_[k] = remaining[k] - x_[k];
      // Insertion sort, largest first: a few totals a node.
      for (std::size_t k = 1; k < width; ++k) {
        const std::int32_t v = child_[k];
        std::size_t at = k;
        for (; at > 0 && child_[at - 1] < v; --at) child_[at] = child_[at - 1];
        child_[at] = v;
      }
      emit(child_.data(), increment);
      return;
    }
    const std::int64_t low = std::max<std::int64_t>(0, left - caps_after_[i + 1]);
    const std::int64_t high = std::min<std::int64_t>(remaining[i], left);
    for (std::int64_t v = low; v <= high; ++v) {
      x_[i] = static_cast<std::int32_t>(v);
      step(remaining, i + 1, left - v, increment - lf_[static_cast<std::size_t>(v)], emit);
    }
  }

  const std::vector<Real>& lf_;
  std::vector<std::int32_t> x_;
  std::vector<std::int32_t> child_;
  std::vector<std::int64_t> caps_after_;
};

}  // namespace

Outcome settle(const Problem& problem, std::uint64_t memory, const onecommand::Deadline& deadline) {
  Outcome outcome;
  const std::vector<Real>& lf = problem.log_factorial;
  const std::size_t width = problem.rows.size();
  const std::size_t stages = problem.columns.size();
  const Real critical = problem.critical;
  const Real reference = problem.reference;
  // Pasts and futures merge when equal to 2^-32 in a value that can reach
  // 2 log N!; coarser when that would not fit 62 bits.
  Real scale = std::ldexp(Real(1), 32);
  while (scale > 1 && (std::fabs(problem.start) + 2 * lf.back()) * scale > Real(4e18)) scale /= 2;

  std::vector<NodeTable> nodes(stages, NodeTable(width));
  // Of each node, the longest and shortest paths to the end (its futures'
  // range) and from the start (its pasts' range).
  std::vector<std::vector<PathBounds>> ahead(stages);
  std::vector<std::vector<PathBounds>> behind(stages);
  PastTable pasts(scale);
  PastTable next_pasts(scale);
  std::vector<Future> futures;
  std::vector<Future> next_futures;
  std::vector<Future> gathered;
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> order;
  Shares shares(width, lf);
  std::uint64_t ticks = 0;
  // Whether a bound is passed, looked at every few thousand steps.
  const auto over = [&]() {
    if ((++ticks & 4095) != 0) return false;
    if (deadline.passed()) {
      outcome.stop = ExactTableStop::time;
      return true;
    }
    std::uint64_t now = pasts.bytes() + next_pasts.bytes() + bytes_of(futures) +
                        bytes_of(next_futures) + bytes_of(gathered) + bytes_of(first) +
                        bytes_of(order);
    for (std::size_t k = 0; k < stages; ++k) {
      now += nodes[k].bytes() + bytes_of(ahead[k]) + bytes_of(behind[k]);
    }
    outcome.peak_memory = std::max(outcome.peak_memory, now);
    if (now > memory) {
      outcome.stop = ExactTableStop::memory;
      return true;
    }
    return false;
  };

  // The nodes stage by stage, with their paths from the start.
  const std::vector<std::int32_t> root(problem.rows.begin(), problem.rows.end());
  nodes[0].find_or_add(root.data());
  behind[0].push_back({problem.start, problem.start});
  for (std::size_t stage = 0; stage + 1 < stages; ++stage) {
    for (std::size_t u = 0; u < nodes[stage].size(); ++u) {
      const PathBounds from = behind[stage][u];
      bool stopped = false;
      shares.each({nodes[stage].key(u), width}, problem.columns[stage],
                  [&](const std::int32_t* child, Real inc) {
                    stopped = stopped || over();
                    const std::uint32_t c = nodes[stage + 1].find_or_add(child);
                    if (c == behind[stage + 1].size()) {
                      behind[stage + 1].push_back({from.longest + inc, from.shortest + inc});
                    } else {
                      PathBounds& b = behind[stage + 1][c];
                      b.longest = std::max(b.longest, from.longest + inc);
                      b.shortest = std::min(b.shortest, from.shortest + inc);
                    }
                  });
      if (stopped) return outcome;
    }
  }
  // Their paths to the end, from the last stage back, where the one
  // completion is the column.
  for (std::size_t stage = stages; stage-- > 0;) {
    ahead[stage].resize(nodes[stage].size());
    for (std::size_t u = 0; u < nodes[stage].size(); ++u) {
      if (over()) return outcome;
      const std::span<const std::int32_t> remaining(nodes[stage].key(u), width);
      PathBounds& b = ahead[stage][u];
      if (stage + 1 == stages) {
        for (const std::int32_t r : remaining) b.longest -= lf[static_cast<std::size_t>(r)];
        b.shortest = b.longest;
        continue;
      }
      b.longest = minus_infinity;
      b.shortest = std::numeric_limits<Real>::infinity();
      bool stopped = false;
      shares.each(remaining, problem.columns[stage], [&](const std::int32_t* child, Real inc) {
        stopped = stopped || over();
        const PathBounds& next = ahead[stage + 1][nodes[stage + 1].find(child)];
        b.longest = std::max(b.longest, inc + next.longest);
        b.shortest = std::min(b.shortest, inc + next.shortest);
      });
      if (stopped) return outcome;
    }
  }

  std::vector<Real> suffix_log_columns(stages + 1, 0);
  std::vector<std::int64_t> suffix_total(stages + 1, 0);
  for (std::size_t k = stages; k-- > 0;) {
    suffix_log_columns[k] =
        suffix_log_columns[k + 1] + lf[static_cast<std::size_t>(problem.columns[k])];
    suffix_total[k] = suffix_total[k + 1] + problem.columns[k];
  }
  Real sum = 0;
  pasts.add(0, problem.start, 1);

  // The futures of the nodes of stage back, node u's from futures[at[u]] to
  // futures[at[u + 1]], increasing. A future that counts with the node's
  // longest past joins the one at -infinity; one that does not count with
  // its shortest past is left out.
  std::size_t back = stages - 1;
  std::vector<std::size_t> at;
  std::vector<std::size_t> next_at;
  const auto keep = [&](std::size_t stage, std::size_t u, std::vector<Future>& list,
                        std::vector<Future>& into) {
    const Real all = critical - behind[stage][u].longest;
    const Real none = critical - behind[stage][u].shortest;
    Real floor = minus_infinity;
    std::size_t n = 0;
    for (const Future& f : list) {
      if (f.value <= all) {
        floor = log_sum(floor, f.log_mass);
      } else if (f.value <= none) {
        list[n++] = f;
      }
    }
    list.resize(n);
    std::sort(list.begin(), list.end(),
              [](const Future& a, const Future& b) { return a.value < b.value; });
    Real upto = floor;
    if (floor != minus_infinity) into.push_back({minus_infinity, floor, floor});
    std::int64_t last_key = 0;
    const std::size_t start = into.size();
    for (const Future& f : list) {
      upto = log_sum(upto, f.log_mass);
      const std::int64_t key = std::llround(f.value * scale);
      if (into.size() > start && key == last_key) {
        into.back().log_mass = log_sum(into.back().log_mass, f.log_mass);
        into.back().log_upto = upto;
      } else {
        into.push_back({f.value, f.log_mass, upto});
        last_key = key;
      }
    }
  };
  at.push_back(0);
  for (std::size_t u = 0; u < nodes[back].size(); ++u) {
    const Real value = ahead[back][u].longest;
    gathered.assign(1, {value, value, value});
    keep(back, u, gathered, futures);
    at.push_back(futures.size());
  }
  std::vector<Survivor> survivors;
  std::size_t stage = 0;

  // The two fronts meet: from the start with the pasts, from the end with the
  // futures, each step taken on the side with the fewer entries.
  while (stage < back) {
    if (futures.size() < pasts.entries().size()) {
      // The futures one stage further back.
      next_futures.clear();
      next_at.assign(1, 0);
      for (std::size_t u = 0; u < nodes[back - 1].size(); ++u) {
        gathered.clear();
        bool stopped = false;
        // Of each child's futures, those that count with every past of this
        // node are added up at once (their running sum), those that count
        // with none are passed over.
        const Real all = critical - behind[back - 1][u].longest;
        const Real none = critical - behind[back - 1][u].shortest;
        Real floor = minus_infinity;
        shares.each({nodes[back - 1].key(u), width}, problem.columns[back - 1],
                    [&](const std::int32_t* child, Real inc) {
                      if (stopped) return;
                      const std::uint32_t c = nodes[back].find(child);
                      const Future* begin = futures.data() + at[c];
                      const Future* end = futures.data() + at[c + 1];
                      const Future* from =
                          std::upper_bound(begin, end, all - inc,
                                           [](Real v, const Future& f) { return v < f.value; });
                      if (from != begin) floor = log_sum(floor, (from - 1)->log_upto + inc);
                      for (const Future* f = from; f != end && f->value + inc <= none; ++f) {
                        gathered.push_back({f->value + inc, f->log_mass + inc, 0});
                      }
                      stopped = over();
                    });
        if (floor != minus_infinity) gathered.push_back({minus_infinity, floor, 0});
        if (stopped || over()) return outcome;
        keep(back - 1, u, gathered, next_futures);
        next_at.push_back(next_futures.size());
      }
      std::swap(futures, next_futures);
      std::swap(at, next_at);
      --back;
      continue;
    }
    // The pasts one stage further on, grouped by node first.
    std::vector<Past>& entries = pasts.entries();
    const std::size_t count = nodes[stage].size();
    first.assign(count + 1, 0);
    for (const Past& p : entries) ++first[p.node + 1];
    for (std::size_t u = 0; u < count; ++u) first[u + 1] += first[u];
    order.resize(entries.size());
    {
      std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
      for (std::size_t k = 0; k < entries.size(); ++k) {
        order[fill[entries[k].node]++] = static_cast<std::uint32_t>(k);
      }
    }
    for (std::size_t u = 0; u < count; ++u) {
      if (first[u] == first[u + 1]) continue;
      const std::span<const std::int32_t> remaining(nodes[stage].key(u), width);
      Real completions =
          lf[static_cast<std::size_t>(suffix_total[stage])] - suffix_log_columns[stage];
      for (const std::int32_t r : remaining) completions -= lf[static_cast<std::size_t>(r)];
      const PathBounds& bound = ahead[stage][u];
      survivors.clear();
      for (std::uint32_t k = first[u]; k < first[u + 1]; ++k) {
        const Past& p = entries[order[k]];
        if (p.value + bound.longest <= critical) {
          sum += p.mass * std::exp(p.value + completions - reference);
        } else if (p.value + bound.shortest <= critical) {
          survivors.push_back({p.value, p.mass});
        }
      }
      if (survivors.empty()) continue;
      bool stopped = false;
      shares.each(remaining, problem.columns[stage], [&](const std::int32_t* child, Real inc) {
        if (stopped) return;
        const std::uint32_t id = nodes[stage + 1].find(child);
        for (const Survivor& s : survivors) next_pasts.add(id, s.value + inc, s.mass);
        stopped = over();
      });
      if (stopped || over()) return outcome;
    }
    std::swap(pasts, next_pasts);
    next_pasts.clear();
    ++stage;
  }
  // Where the fronts meet, each past counts the futures up to critical - past.
  for (const Past& p : pasts.entries()) {
    if (over()) return outcome;
    const Future* begin = futures.data() + at[p.node];
    const Future* end = futures.data() + at[p.node + 1];
    const Future* past_end = std::upper_bound(begin, end, critical - p.value,
                                              [](Real v, const Future& f) { return v < f.value; });
    if (past_end == begin) continue;
    sum += p.mass * std::exp(p.value + (past_end - 1)->log_upto - reference);
  }
  outcome.sum = sum;
  return outcome;
}

}  // namespace mulberan::exact_network
