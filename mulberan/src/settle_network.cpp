// settle_network: the exact test's network settled stage by stage, each
// stage's nodes and pasts in hash tables of their own.
//
// A stage is one cell: a column's cells are taken row by row (the largest
// remaining total first), its last cell following from the others, so that
// a step has at most r(i) + 1 ways on instead of every share of a column at
// once. A node is the remaining totals of the rows already taken in the
// current column (sorted), those of the rows still to take (sorted) and what
// is left of the column; a terminal stage holds the one empty table.
//
// A path's value, the log of its product of factors, is held in fixed point:
// a whole number of units of 2^-bits, log k! the sum of the logs of the
// primes of 2..k, each rounded once to the unit. Sums of whole numbers do not
// depend on their order, and equal products of factorials have equal powers
// of each prime, so paths of equal probability meet with equal values and
// merge exactly; each table's value is within a known bound (the rounding
// of the primes' logs) of the true one. A table within that bound of the critical value is
// undecided: its mass is kept apart, and the run says whether it leaves P settled to 1e-10. The
// masses stay exact: a past's mass carries each member's true weight relative to the fixed-point
// value (the factor exp(log k! rounded - log k!) of each step).
#include <algorithm>
#include <cmath>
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

// Gives a list's memory back.
template <class T>
void release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// The nodes of a stage: their keys (the sorted remaining row totals, width
// a node) one after another, found through an open-addressing hash table.
class NodeTable {
 public:
  explicit NodeTable(std::size_t width) : width_(width), slots_(1024, 0) {}

  std::size_t size() const { return count_; }
  const std::int32_t* key(std::size_t node) const { return keys_.data() + node * width_; }

  std::uint32_t find_or_add(const std::int32_t* key) {
    if (2 * (size() + 1) > slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) {
        keys_.insert(keys_.end(), key, key + width_);
        slots_[at] = static_cast<std::uint32_t>(++count_);
        return slots_[at] - 1;
      }
      if (same(this->key(slot - 1), key)) return slot - 1;
    }
  }

  // The node of a key known to be in the table.
  std::uint32_t find(const std::int32_t* key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (same(this->key(slot - 1), key)) return slot - 1;
    }
  }

  void clear() {
    keys_.clear();
    count_ = 0;
    std::fill(slots_.begin(), slots_.end(), 0);
  }

  std::uint64_t bytes() const { return bytes_of(keys_) + bytes_of(slots_); }

 private:
  // Two totals a word (each under 2^31), one multiplication a word.
  std::uint64_t hash(const std::int32_t* key) const {
    std::uint64_t h = width_;
    std::size_t k = 0;
    for (; k + 1 < width_; k += 2) {
      const std::uint64_t word = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key[k]))
                                     << 32 |
                                 static_cast<std::uint32_t>(key[k + 1]);
      h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
    }
    if (k < width_) h = (h ^ static_cast<std::uint32_t>(key[k])) * 0x9e3779b97f4a7c15ULL;
    return mixed(h);
  }

  bool same(const std::int32_t* a, const std::int32_t* b) const {
    for (std::size_t k = 0; k < width_; ++k) {
      if (a[k] != b[k]) return false;
    }
    return true;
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
  std::size_t count_ = 0;
  std::vector<std::int32_t> keys_;
  std::vector<std::uint32_t> slots_;
};

// A past at a node: its log product so far in units, and the mass of the
// paths merged into it (their true weights over exp(value)).
template <class Real>
struct Past {
  std::int64_t value;
  Real mass;
  std::uint32_t node;
};

// The pasts of a stage, found by node and value through an open-addressing
// hash table (filled to three quarters at most), kept in blocks of a fixed
// size, so that the table grows by a block at a time and never holds its old
// and new storage together.
template <class Real>
class PastTable {
 public:
  PastTable() : slots_(1024, 0) {}

  std::size_t size() const { return size_; }
  const Past<Real>& operator[](std::size_t k) const {
    return blocks_[k >> block_bits][k & block_mask];
  }

  void add(std::uint32_t node, std::int64_t value, Real mass) {
    if (4 * (size_ + 1) > 3 * slots_.size()) grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash(node, value) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) {
        if ((size_ & block_mask) == 0 && (size_ >> block_bits) == blocks_.size()) {
          blocks_.emplace_back(block_size);
        }
        blocks_[size_ >> block_bits][size_ & block_mask] = {value, mass, node};
        ++size_;
        slots_[at] = static_cast<std::uint32_t>(size_);
        return;
      }
      Past<Real>& past = at_index(slot - 1);
      if (past.node == node && past.value == value) {
        past.mass += mass;
        return;
      }
    }
  }

  // Empties the table, its blocks kept for the next stage.
  void clear() {
    size_ = 0;
    std::fill(slots_.begin(), slots_.end(), 0);
  }

  // Gives back the hash table of a stage's pasts once they are all in: they
  // are then only read, by index.
  void close() { release(slots_); }

  std::uint64_t bytes() const {
    return blocks_.size() * block_size * sizeof(Past<Real>) + bytes_of(slots_);
  }

  // What a growth holds besides: the hash table's old slots.
  std::uint64_t growth_bytes() const { return bytes_of(slots_); }

 private:
  static constexpr std::size_t block_bits = 12;
  static constexpr std::size_t block_size = std::size_t{1} << block_bits;
  static constexpr std::size_t block_mask = block_size - 1;

  Past<Real>& at_index(std::size_t k) { return blocks_[k >> block_bits][k & block_mask]; }

  static std::uint64_t hash(std::uint32_t node, std::int64_t key) {
    return mixed(static_cast<std::uint64_t>(key) * 0x9e3779b97f4a7c15ULL ^ node);
  }

  void grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t k = 0; k < size_; ++k) {
      const Past<Real>& past = (*this)[k];
      std::size_t at = hash(past.node, past.value) & mask;
      while (slots[at] != 0) at = (at + 1) & mask;
      slots[at] = static_cast<std::uint32_t>(k + 1);
    }
    slots_ = std::move(slots);
  }

  std::size_t size_ = 0;
  std::vector<std::vector<Past<Real>>> blocks_;
  std::vector<std::uint32_t> slots_;
};

// A future at a node: a value of its completions in units (below every
// other, lowest_value, for those that count with every past the node can
// have), the log of the sum of their true weights, and of those of the
// futures up to it.
template <class Real>
struct Future {
  std::int64_t value;
  Real log_mass;
  Real log_upto;
};

template <class Real>
constexpr Real minus_infinity = -std::numeric_limits<Real>::infinity();

// The ends of an empty range of values, and the value below every future's.
constexpr std::int64_t lowest_value = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t highest_value = std::numeric_limits<std::int64_t>::max();

// A step on from a node: its value in units, the true log of its factor,
// and exp(true log - units times the unit), the factor a past's mass takes.
template <class Real>
struct Step {
  std::int64_t units;
  Real log;
  Real ratio;
};

// log(exp(a) + exp(b)).
template <class Real>
Real log_sum(Real a, Real b) {
  if (a == minus_infinity<Real>) return b;
  if (b == minus_infinity<Real>) return a;
  return std::max(a, b) + std::log1p(std::exp(-std::fabs(a - b)));
}

template <class Real>
struct Survivor {
  std::int64_t value;
  Real mass;
};

// The log factorials in fixed point: log k! in units, and the
// ratio exp(units times the unit - log k!) that restores a step's true
// weight; the unit (2^-bits); the constant part of every table's value and
// its ratio; and the thresholds: a table of value at most low counts for
// certain, one above high cannot.
template <class Real>
struct FixedLogs {
  std::vector<std::int64_t> units;
  std::vector<Real> ratio;
  Real unit = 1;
  std::int64_t start = 0;
  Real start_ratio = 1;
  std::int64_t low = 0;
  std::int64_t high = 0;
};

// The stages of the cells: of each the column, the rows already taken in it,
// and the steps on from a node.
template <class Real>
class Cells {
 public:
  Cells(const Problem& problem, const std::vector<Real>& lf, const FixedLogs<Real>& fixed)
      : lf_(lf),
        units_(fixed.units),
        ratio_(fixed.ratio),
        columns_(problem.columns),
        width_(problem.rows.size()),
        per_column_(width_ - 1),
        next_(width_ + 1) {}

  std::size_t stages() const { return columns_.size() * per_column_; }
  std::size_t key_width() const { return width_ + 1; }
  std::size_t column(std::size_t stage) const { return stage / per_column_; }
  std::size_t taken(std::size_t stage) const { return stage % per_column_; }

  // The node that starts the network: every row still to take in the first
  // column.
  std::vector<std::int32_t> start(const std::vector<std::int64_t>& rows) const {
    std::vector<std::int32_t> key(rows.begin(), rows.end());
    key.push_back(static_cast<std::int32_t>(columns_[0]));
    return key;
  }

  // Calls emit(child, step) for each way on from node key at stage:
  // the first row still to take gets x from max(0, left - the others' totals)
  // to min(its total, left); when one row is left after it, that row takes
  // the rest, and the next column starts.
  template <class Emit>
  void each(std::size_t stage, const std::int32_t* key, const Emit& emit) {
    const std::size_t taken = this->taken(stage);
    const std::int32_t* done = key;
    const std::int32_t* open = key + taken;
    const std::size_t open_count = width_ - taken;
    const std::int64_t left = key[width_];
    std::int64_t others = 0;
    for (std::size_t k = 1; k < open_count; ++k) others += open[k];
    const std::int64_t low = std::max<std::int64_t>(0, left - others);
    const std::int64_t high = std::min<std::int64_t>(open[0], left);
    const bool closes = open_count == 2;
    const std::size_t column = this->column(stage);
    for (std::int64_t x = low; x <= high; ++x) {
      Step<Real> step = one_step(x);
      std::int32_t* next = next_.data();
      if (closes) {
        const std::int64_t rest = left - x;
        step = joined(step, one_step(rest));
        // Every row's total after the column, sorted, then the next column.
        for (std::size_t k = 0; k < taken; ++k) next[k] = done[k];
        next[taken] = static_cast<std::int32_t>(open[0] - x);
        next[taken + 1] = static_cast<std::int32_t>(open[1] - rest);
        sort_down(next, width_);
        next[width_] =
            column + 1 < columns_.size() ? static_cast<std::int32_t>(columns_[column + 1]) : 0;
      } else {
        for (std::size_t k = 0; k < taken; ++k) next[k] = done[k];
        next[taken] = static_cast<std::int32_t>(open[0] - x);
        sort_down(next, taken + 1);
        for (std::size_t k = 1; k < open_count; ++k) next[taken + k] = open[k];
        next[width_] = static_cast<std::int32_t>(left - x);
      }
      emit(static_cast<const std::int32_t*>(next), step);
    }
  }

  // The steps alone of each way on, in the order each gives them.
  template <class Visit>
  void each_increment(std::size_t stage, const std::int32_t* key, const Visit& visit) const {
    const std::size_t taken = this->taken(stage);
    const std::int32_t* open = key + taken;
    const std::size_t open_count = width_ - taken;
    const std::int64_t left = key[width_];
    std::int64_t others = 0;
    for (std::size_t k = 1; k < open_count; ++k) others += open[k];
    const std::int64_t low = std::max<std::int64_t>(0, left - others);
    const std::int64_t high = std::min<std::int64_t>(open[0], left);
    if (open_count == 2) {
      for (std::int64_t x = low; x <= high; ++x) visit(joined(one_step(x), one_step(left - x)));
    } else {
      for (std::int64_t x = low; x <= high; ++x) visit(one_step(x));
    }
  }

  // log of the sum of exp(-sum log x!) over the completions of a node: with
  // D the totals taken, U those to take, L what is left of the column and
  // M the total after it, M! / (prod D! prod U! prod later C!) times
  // C(sum U, L) (Vandermonde's sum over the column's open cells).
  Real log_completions(std::size_t stage, const std::int32_t* key,
                       const std::vector<Real>& later_columns) const {
    if (stage == stages()) return 0;
    const std::size_t taken = this->taken(stage);
    std::int64_t open_sum = 0;
    std::int64_t all = 0;
    Real value = 0;
    for (std::size_t k = 0; k < width_; ++k) {
      value -= lf_[static_cast<std::size_t>(key[k])];
      all += key[k];
      if (k >= taken) open_sum += key[k];
    }
    const std::int64_t left = key[width_];
    value += lf_[static_cast<std::size_t>(all - left)] - later_columns[this->column(stage) + 1] +
             lf_[static_cast<std::size_t>(open_sum)] - lf_[static_cast<std::size_t>(left)] -
             lf_[static_cast<std::size_t>(open_sum - left)];
    return value;
  }

 private:
  // The step of a cell of x: the factor 1 / x!.
  Step<Real> one_step(std::int64_t x) const {
    const std::size_t k = static_cast<std::size_t>(x);
    return {-units_[k], -lf_[k], ratio_[k]};
  }

  static Step<Real> joined(const Step<Real>& a, const Step<Real>& b) {
    return {a.units + b.units, a.log + b.log, a.ratio * b.ratio};
  }

  // Insertion sort, largest first: a few totals a node.
  static void sort_down(std::int32_t* v, std::size_t n) {
    for (std::size_t k = 1; k < n; ++k) {
      const std::int32_t x = v[k];
      std::size_t at = k;
      for (; at > 0 && v[at - 1] < x; --at) v[at] = v[at - 1];
      v[at] = x;
    }
  }

  const std::vector<Real>& lf_;
  const std::vector<std::int64_t>& units_;
  const std::vector<Real>& ratio_;
  const std::vector<std::int64_t>& columns_;
  std::size_t width_;
  std::size_t per_column_;
  std::vector<std::int32_t> next_;
};

// The longest and shortest paths of a node, to the end or from the start, in
// units.
struct Bounds {
  std::int64_t longest = 0;
  std::int64_t shortest = 0;
};

// The network, its masses and logs in the number type Real.
template <class Real>
Outcome settle_in(const Problem& problem, const std::vector<Real>& lf, const FixedLogs<Real>& fixed,
                  std::uint64_t memory, const onecommand::Deadline& deadline) {
  Outcome outcome;
  Cells<Real> cells(problem, lf, fixed);
  const std::size_t stages = cells.stages();  // and a terminal stage after them
  const std::size_t width = cells.key_width();
  const Real unit = fixed.unit;
  const Real reference = static_cast<Real>(problem.reference);
  // A table of value at most low counts, one above high does not; between
  // them it is undecided.
  const std::int64_t low = fixed.low;
  const std::int64_t high = fixed.high;

  std::vector<NodeTable> nodes(stages + 1, NodeTable(width));
  // Of each node, the longest and shortest paths to the end (its futures'
  // range) and from the start (its pasts' range).
  std::vector<std::vector<Bounds>> ahead(stages + 1);
  std::vector<std::vector<Bounds>> behind(stages + 1);
  PastTable<Real> pasts;
  PastTable<Real> next_pasts;
  std::vector<Future<Real>> futures;
  std::vector<Future<Real>> next_futures;
  std::vector<Future<Real>> gathered;
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> order;
  // The children of each stage's nodes in the order cells.each gives them,
  // node u's from child[first[u]], kept while they take at most an eighth of
  // the memory (else each child is found by its key again).
  std::vector<std::vector<std::uint32_t>> child(stages);
  std::vector<std::vector<std::uint32_t>> first_child(stages);
  bool children_kept = true;
  std::uint64_t children_bytes = 0;
  std::uint64_t ticks = 0;
  // Whether a bound is passed, looked at every few thousand steps.
  const auto over = [&]() {
    if ((++ticks & 4095) != 0) return false;
    if (deadline.passed()) {
      outcome.stop = ExactTableStop::time;
      return true;
    }
    // The lists being filled are counted twice, and the pasts' hash table
    // being filled once more: when one grows, its old and its new storage
    // are held together for a moment.
    std::uint64_t now = pasts.bytes() + next_pasts.bytes() + next_pasts.growth_bytes() +
                        bytes_of(futures) + 2 * bytes_of(next_futures) + 2 * bytes_of(gathered) +
                        bytes_of(first) + bytes_of(order);
    for (std::size_t k = 0; k <= stages; ++k) {
      now += nodes[k].bytes() + bytes_of(ahead[k]) + bytes_of(behind[k]);
    }
    now += children_bytes;
    outcome.peak_memory = std::max(outcome.peak_memory, now);
    if (now > memory) {
      outcome.stop = ExactTableStop::memory;
      return true;
    }
    return false;
  };

  // The nodes stage by stage, with their paths from the start.
  const std::vector<std::int32_t> root = cells.start(problem.rows);
  nodes[0].find_or_add(root.data());
  behind[0].push_back({fixed.start, fixed.start});
  for (std::size_t stage = 0; stage < stages; ++stage) {
    for (std::size_t u = 0; u < nodes[stage].size(); ++u) {
      const Bounds from = behind[stage][u];
      bool stopped = false;
      if (children_kept) {
        first_child[stage].push_back(static_cast<std::uint32_t>(child[stage].size()));
        children_bytes += sizeof(std::uint32_t);
      }
      cells.each(stage, nodes[stage].key(u), [&](const std::int32_t* key, const Step<Real>& step) {
        stopped = stopped || over();
        const std::uint32_t c = nodes[stage + 1].find_or_add(key);
        if (children_kept) {
          child[stage].push_back(c);
          children_bytes += sizeof(std::uint32_t);
          if (children_bytes > memory / 8) {
            children_kept = false;
            for (std::size_t k = 0; k < stages; ++k) {
              release(child[k]);
              release(first_child[k]);
            }
            children_bytes = 0;
          }
        }
        if (c == behind[stage + 1].size()) {
          behind[stage + 1].push_back({from.longest + step.units, from.shortest + step.units});
        } else {
          Bounds& b = behind[stage + 1][c];
          b.longest = std::max(b.longest, from.longest + step.units);
          b.shortest = std::min(b.shortest, from.shortest + step.units);
        }
      });
      if (stopped) return outcome;
    }
    if (children_kept) {
      first_child[stage].push_back(static_cast<std::uint32_t>(child[stage].size()));
      children_bytes += sizeof(std::uint32_t);
    }
  }
  // Calls visit(child, step) for each way on from node u at stage: the
  // children from their list where it is kept (no key made), else found by
  // their keys.
  const auto ways = [&](std::size_t stage, std::size_t u, const auto& visit) {
    if (children_kept) {
      const std::uint32_t* c = child[stage].data() + first_child[stage][u];
      cells.each_increment(stage, nodes[stage].key(u),
                           [&](const Step<Real>& step) { visit(*c++, step); });
    } else {
      cells.each(stage, nodes[stage].key(u), [&](const std::int32_t* key, const Step<Real>& step) {
        visit(nodes[stage + 1].find(key), step);
      });
    }
  };
  // Their paths to the end, from the terminal stage back.
  ahead[stages].assign(nodes[stages].size(), {0, 0});
  for (std::size_t stage = stages; stage-- > 0;) {
    ahead[stage].resize(nodes[stage].size());
    for (std::size_t u = 0; u < nodes[stage].size(); ++u) {
      Bounds& b = ahead[stage][u];
      b.longest = lowest_value;
      b.shortest = highest_value;
      bool stopped = false;
      ways(stage, u, [&](std::uint32_t c, const Step<Real>& step) {
        stopped = stopped || over();
        const Bounds& next = ahead[stage + 1][c];
        b.longest = std::max(b.longest, step.units + next.longest);
        b.shortest = std::min(b.shortest, step.units + next.shortest);
      });
      if (stopped) return outcome;
    }
  }

  // sum of log C(j)! over the columns from j on.
  const std::size_t column_count = problem.columns.size();
  std::vector<Real> later_columns(column_count + 1, 0);
  for (std::size_t k = column_count; k-- > 0;) {
    later_columns[k] = later_columns[k + 1] + lf[static_cast<std::size_t>(problem.columns[k])];
  }
  Real sum = 0;
  Real undecided = 0;
  pasts.add(0, fixed.start, fixed.start_ratio);

  // The futures of the nodes of stage back, node u's from futures[at[u]] to
  // futures[at[u + 1]], increasing. A future that counts for certain with
  // the node's longest past joins the one at lowest_value; one that cannot
  // count with its shortest past is left out. Equal values merge.
  std::size_t back = stages;
  std::vector<std::size_t> at;
  std::vector<std::size_t> next_at;
  const auto keep = [&](std::size_t stage, std::size_t u, std::vector<Future<Real>>& list,
                        std::vector<Future<Real>>& into) {
    const std::int64_t all = low - behind[stage][u].longest;
    const std::int64_t none = high - behind[stage][u].shortest;
    Real floor = minus_infinity<Real>;
    std::size_t n = 0;
    for (const Future<Real>& f : list) {
      if (f.value <= all) {
        floor = log_sum(floor, f.log_mass);
      } else if (f.value <= none) {
        list[n++] = f;
      }
    }
    list.resize(n);
    std::sort(list.begin(), list.end(),
              [](const Future<Real>& a, const Future<Real>& b) { return a.value < b.value; });
    Real upto = floor;
    if (floor != minus_infinity<Real>) into.push_back({lowest_value, floor, floor});
    const std::size_t start = into.size();
    for (const Future<Real>& f : list) {
      upto = log_sum(upto, f.log_mass);
      if (into.size() > start && into.back().value == f.value) {
        into.back().log_mass = log_sum(into.back().log_mass, f.log_mass);
        into.back().log_upto = upto;
      } else {
        into.push_back({f.value, f.log_mass, upto});
      }
    }
  };
  at.push_back(0);
  for (std::size_t u = 0; u < nodes[back].size(); ++u) {
    gathered.assign(1, {0, 0, 0});
    keep(back, u, gathered, futures);
    at.push_back(futures.size());
  }
  std::vector<Survivor<Real>> survivors;
  std::size_t stage = 0;

  // The two fronts meet: from the start with the pasts, from the end with the
  // futures, a step at a time on one side, until they are one stage apart
  // (the network has at least two stages).
  bool front_moved = true;
  while (stage < back) {
    // One stage apart, the pasts meet the futures across the edges between
    // them, and neither front is carried over that last stage.
    const bool joining = stage + 1 == back;
    // The side stepped is the one whose next list promises to be the
    // shorter: its entries now times the growth of its nodes from this
    // stage to the next (the stages within a column hold many more nodes,
    // and entries, than those between columns).
    const auto promised = [&](std::size_t entries, std::size_t from, std::size_t to) {
      return static_cast<double>(entries) * static_cast<double>(nodes[to].size()) /
             static_cast<double>(std::max<std::size_t>(1, nodes[from].size()));
    };
    if (!joining &&
        promised(futures.size(), back, back - 1) < promised(pasts.size(), stage, stage + 1)) {
      // The ranges are walked again only where the step to come is at least
      // as long as the walk: ranges from an earlier front, or from the start,
      // hold the pasts of this one too, and only settle fewer futures.
      std::size_t between = 0;
      for (std::size_t k = stage; k < back; ++k) between += nodes[k].size();
      if (front_moved && futures.size() >= between) {
        // The pasts' ranges from the front as it stands: the pasts at its
        // nodes that go on (neither all nor none of their completions
        // counting), carried to the stages before the futures; a node no
        // past goes on to gets an empty range, and no futures.
        for (std::size_t k = stage; k < back; ++k) {
          for (Bounds& b : behind[k]) b = {lowest_value, highest_value};
        }
        for (std::size_t k = 0; k < pasts.size(); ++k) {
          const Past<Real>& p = pasts[k];
          const Bounds& bound = ahead[stage][p.node];
          if (p.value + bound.longest <= low || p.value + bound.shortest > high) continue;
          Bounds& b = behind[stage][p.node];
          b.longest = std::max(b.longest, p.value);
          b.shortest = std::min(b.shortest, p.value);
        }
        for (std::size_t k = stage; k + 1 < back; ++k) {
          for (std::size_t u = 0; u < nodes[k].size(); ++u) {
            const Bounds from = behind[k][u];
            if (from.longest == lowest_value) continue;
            bool stopped = false;
            ways(k, u, [&](std::uint32_t c, const Step<Real>& step) {
              stopped = stopped || over();
              Bounds& b = behind[k + 1][c];
              b.longest = std::max(b.longest, from.longest + step.units);
              b.shortest = std::min(b.shortest, from.shortest + step.units);
            });
            if (stopped) return outcome;
          }
        }
        front_moved = false;
      }
      // The futures one stage further back.
      next_futures.clear();
      next_at.assign(1, 0);
      for (std::size_t u = 0; u < nodes[back - 1].size(); ++u) {
        gathered.clear();
        if (behind[back - 1][u].longest == lowest_value) {
          next_at.push_back(next_futures.size());
          continue;
        }
        bool stopped = false;
        // Of each child's futures, those that count for certain with every
        // past of this node are added up at once (their running sum), those
        // that cannot count with any are passed over.
        const std::int64_t all = low - behind[back - 1][u].longest;
        const std::int64_t none = high - behind[back - 1][u].shortest;
        Real floor = minus_infinity<Real>;
        ways(back - 1, u, [&](std::uint32_t c, const Step<Real>& step) {
          if (stopped) return;
          const Future<Real>* begin = futures.data() + at[c];
          const Future<Real>* end = futures.data() + at[c + 1];
          const Future<Real>* from =
              std::upper_bound(begin, end, all - step.units,
                               [](std::int64_t v, const Future<Real>& f) { return v < f.value; });
          if (from != begin) floor = log_sum(floor, (from - 1)->log_upto + step.log);
          for (const Future<Real>* f = from; f != end && f->value + step.units <= none; ++f) {
            gathered.push_back({f->value + step.units, f->log_mass + step.log, 0});
            if (over()) {
              stopped = true;
              return;
            }
          }
        });
        if (floor != minus_infinity<Real>) gathered.push_back({lowest_value, floor, 0});
        if (stopped || over()) return outcome;
        keep(back - 1, u, gathered, next_futures);
        next_at.push_back(next_futures.size());
      }
      std::swap(futures, next_futures);
      std::swap(at, next_at);
      release(next_futures);  // the stage's list, passed
      nodes[back] = NodeTable(width);
      release(ahead[back]);
      release(behind[back]);
      children_bytes -=
          (child[back - 1].size() + first_child[back - 1].size()) * sizeof(std::uint32_t);
      release(child[back - 1]);
      release(first_child[back - 1]);
      --back;
      continue;
    }
    // The pasts one stage further on, grouped by node first.
    const PastTable<Real>& entries = pasts;
    const std::size_t count = nodes[stage].size();
    first.assign(count + 1, 0);
    for (std::size_t k = 0; k < entries.size(); ++k) ++first[entries[k].node + 1];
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
      const std::int32_t* key = nodes[stage].key(u);
      const Real completions = cells.log_completions(stage, key, later_columns);
      const Bounds& bound = ahead[stage][u];
      survivors.clear();
      for (std::uint32_t k = first[u]; k < first[u + 1]; ++k) {
        const Past<Real>& p = entries[order[k]];
        if (p.value + bound.longest <= low) {
          sum += p.mass * std::exp(static_cast<Real>(p.value) * unit + completions - reference);
        } else if (p.value + bound.shortest <= high) {
          survivors.push_back({p.value, p.mass});
        }
      }
      if (survivors.empty()) continue;
      bool stopped = false;
      if (joining) {
        // The survivors by increasing value meet each child's futures by
        // decreasing value: a past counts the futures up to low - past - the
        // step, and leaves undecided those from there up to high - past -
        // the step; two running sums.
        std::sort(
            survivors.begin(), survivors.end(),
            [](const Survivor<Real>& a, const Survivor<Real>& b) { return a.value < b.value; });
        ways(stage, u, [&](std::uint32_t id, const Step<Real>& step) {
          if (stopped) return;
          const Future<Real>* begin = futures.data() + at[id];
          const Future<Real>* up_to_low = futures.data() + at[id + 1];
          const Future<Real>* up_to_high = up_to_low;
          for (const Survivor<Real>& s : survivors) {
            const std::int64_t value = s.value + step.units;
            while (up_to_high != begin && (up_to_high - 1)->value > high - value) --up_to_high;
            if (up_to_high == begin) break;
            while (up_to_low != begin && (up_to_low - 1)->value > low - value) --up_to_low;
            const Real base = static_cast<Real>(s.value) * unit + step.log - reference;
            const Real top = (up_to_high - 1)->log_upto;
            if (up_to_low == begin) {
              undecided += s.mass * std::exp(base + top);
              continue;
            }
            const Real counted = (up_to_low - 1)->log_upto;
            sum += s.mass * std::exp(base + counted);
            if (up_to_low != up_to_high) {
              undecided -= s.mass * std::exp(base + top) * std::expm1(counted - top);
            }
          }
          stopped = over();
        });
        if (stopped || over()) return outcome;
        continue;
      }
      ways(stage, u, [&](std::uint32_t id, const Step<Real>& step) {
        if (stopped) return;
        for (const Survivor<Real>& s : survivors) {
          next_pasts.add(id, s.value + step.units, s.mass * step.ratio);
          if (over()) {
            stopped = true;
            return;
          }
        }
      });
      if (stopped || over()) return outcome;
    }
    if (joining) {
      outcome.sum = sum;
      outcome.undecided = undecided;
      return outcome;
    }
    release(order);
    release(first);
    std::swap(pasts, next_pasts);
    pasts.close();
    // The passed stage's pasts give their memory back.
    next_pasts = PastTable<Real>();
    // The stage passed is not looked at again.
    nodes[stage] = NodeTable(width);
    release(ahead[stage]);
    release(behind[stage]);
    children_bytes -= (child[stage].size() + first_child[stage].size()) * sizeof(std::uint32_t);
    release(child[stage]);
    release(first_child[stage]);
    ++stage;
    front_moved = true;
  }
  outcome.sum = sum;
  outcome.undecided = undecided;
  return outcome;
}

}  // namespace

Outcome settle(const Problem& problem, std::uint64_t memory, const onecommand::Deadline& deadline) {
  // A past's or future's value is a sum of log factorials: at most the
  // smaller of sum log R(i)! and sum log C(j)! apart from the constant, plus
  // that constant. The unit is the least power of 2 that keeps it under
  // 2^59 units, so that a past, a step and a future together, or a bound
  // less another, stay within 62 bits.
  const std::vector<Real>& lf = problem.log_factorial;
  Real by_rows = 0;
  Real by_columns = 0;
  for (const std::int64_t r : problem.rows) by_rows += lf[static_cast<std::size_t>(r)];
  for (const std::int64_t c : problem.columns) by_columns += lf[static_cast<std::size_t>(c)];
  const Real largest = std::min(by_rows, by_columns) + std::fabs(problem.start);
  int bits = 0;
  while (bits < 60 && std::ldexp(largest + 1, bits + 1) < std::ldexp(Real(1), 59)) ++bits;
  // The network runs in double where its rounding, at most the largest value
  // times 2^-52 for every stage, stays under 2e-11 (so each table's weight
  // to some 1e-11 relative); beyond, in extended precision, with half the
  // speed and more memory.
  const Real stages = static_cast<Real>(problem.columns.size() * problem.rows.size() + 2);
  const bool extended = largest * std::ldexp(Real(1), -52) * stages > Real(2e-11);
  // The log factorials in units and their ratios (and in double, log k!
  // again), and while they are made the logs of 2..N in units and the least
  // prime factor of each.
  const std::uint64_t tables =
      static_cast<std::uint64_t>(lf.size()) * (2 * sizeof(std::int64_t) + sizeof(std::uint32_t) +
                                               (extended ? sizeof(Real) : 2 * sizeof(double)));
  if (tables > memory) {
    Outcome outcome;
    outcome.stop = ExactTableStop::memory;
    return outcome;
  }
  // log k! in units as a sum of the logs of the primes of 2..k, each rounded
  // once: products of factorials that are equal (3! 5! = 6!, 4! = 2! 2! 3!)
  // are then equal in units too, and their paths merge. A table counts when
  // sum log x! over its cells is at least the observed table's less
  // log(1 + tolerance); in units each such sum is off by sum over the primes
  // p of (log p in units - 2^bits log p) times the power of p in the
  // product of the x!, at most the smaller of its powers in the products of
  // the R(i)! and of the C(j)!. A table within twice that bound of the
  // critical value is undecided.
  const std::size_t n = lf.size() - 1;
  std::vector<std::int64_t> units(n + 1, 0);
  Real off = 2;  // the critical value's own rounding, and some to spare
  {
    std::vector<std::uint32_t> least_factor(n + 1, 0);
    std::vector<std::int64_t> log_units(n + 1, 0);
    const auto power_in = [](const std::vector<std::int64_t>& totals, std::int64_t p) {
      std::int64_t power = 0;  // of p in the product of the totals' factorials
      for (const std::int64_t m : totals) {
        for (std::int64_t q = m / p; q > 0; q /= p) power += q;
      }
      return power;
    };
    for (std::size_t k = 2; k <= n; ++k) {
      if (least_factor[k] == 0) {
        for (std::size_t m = k; m <= n; m += k) {
          if (least_factor[m] == 0) least_factor[m] = static_cast<std::uint32_t>(k);
        }
        const Real exact = std::ldexp(std::log(static_cast<Real>(k)), bits);
        log_units[k] = std::llround(exact);
        const std::int64_t p = static_cast<std::int64_t>(k);
        const std::int64_t power =
            std::min(power_in(problem.rows, p), power_in(problem.columns, p));
        // The log's own error, under 2^-62 of it, adds 2^-6 of a unit.
        off += 2 * (std::fabs(static_cast<Real>(log_units[k]) - exact) + Real(1) / 64) *
               static_cast<Real>(power);
      } else {
        log_units[k] = log_units[least_factor[k]] + log_units[k / least_factor[k]];
      }
      units[k] = units[k - 1] + log_units[k];
    }
  }
  // The primes' rounding grows with the powers of the small primes (some N
  // units of 2 alone): beyond a few times what rounding each log k! once
  // to the unit would leave (half a unit and the error of log gamma, taken
  // as 2^-56 of the largest log factorial, a cell), and beyond 1e-12 in log
  // P, log k! is rounded once instead, and only paths of equal cells merge.
  const Real once =
      2 * static_cast<Real>(problem.cells.size()) * (Real(0.5) + std::ldexp(lf[n], bits - 56)) + 2;
  if (off > 4 * once && std::ldexp(off, -bits) > Real(1e-12)) {
    for (std::size_t k = 0; k <= n; ++k) units[k] = std::llround(std::ldexp(lf[k], bits));
    off = once;
  }
  const std::int64_t slack = static_cast<std::int64_t>(std::ceil(off));
  std::int64_t observed = 0;
  for (const std::int64_t x : problem.cells) observed += units[static_cast<std::size_t>(x)];
  const std::int64_t start = std::llround(std::ldexp(problem.start, bits));
  const Real critical =
      static_cast<Real>(start - observed) + std::ldexp(std::log1p(problem.tolerance), bits);

  const auto fixed_logs = [&]<class R>(R) {
    FixedLogs<R> fixed;
    fixed.unit = static_cast<R>(std::ldexp(Real(1), -bits));
    fixed.units = std::move(units);
    fixed.ratio.resize(lf.size());
    for (std::size_t k = 0; k < lf.size(); ++k) {
      fixed.ratio[k] =
          static_cast<R>(std::exp(std::ldexp(static_cast<Real>(fixed.units[k]), -bits) - lf[k]));
    }
    fixed.start = start;
    fixed.start_ratio =
        static_cast<R>(std::exp(problem.start - std::ldexp(static_cast<Real>(fixed.start), -bits)));
    fixed.low = static_cast<std::int64_t>(std::floor(critical)) - slack;
    fixed.high = static_cast<std::int64_t>(std::ceil(critical)) + slack;
    return fixed;
  };
  Outcome outcome;
  if (extended) {
    outcome = settle_in<Real>(problem, lf, fixed_logs(Real(0)), memory - tables, deadline);
  } else {
    const std::vector<double> lf_double(lf.begin(), lf.end());
    outcome = settle_in<double>(problem, lf_double, fixed_logs(0.0), memory - tables, deadline);
  }
  outcome.peak_memory += tables;
  return outcome;
}

}  // namespace mulberan::exact_network
