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
//
// The steps over many entries are shared among threads, each entry's sum
// made of the same additions in the same order whatever their number, so
// that the P-value does not depend on it.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>
#include <type_traits>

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

// A future where the fronts meet, where only its value and running sum are
// read: the last step of the futures makes these, a third smaller.
template <class Real>
struct Tail {
  std::int64_t value;
  Real log_upto;
};

// A child's futures being merged into its parent's: the next one and the
// end, the step to the child (its units and true log) and the way's place
// among the node's ways (the order of equal values).
template <class Real>
struct Cursor {
  const Future<Real>* at;
  const Future<Real>* end;
  std::int64_t units;
  Real log;
  std::size_t way;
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

  // The counts the first row still to take can have at node key of stage:
  // from max(0, left - the other open rows' totals) to min(its total, left).
  struct WaysOn {
    std::int64_t low;
    std::int64_t high;
  };
  WaysOn ways_on(std::size_t stage, const std::int32_t* key) const {
    const std::int32_t* open = key + this->taken(stage);
    const std::size_t open_count = width_ - this->taken(stage);
    const std::int64_t left = key[width_];
    std::int64_t others = 0;
    for (std::size_t k = 1; k < open_count; ++k) others += open[k];
    return {std::max<std::int64_t>(0, left - others), std::min<std::int64_t>(open[0], left)};
  }

  // Calls emit(child, step) for each way on from node key at stage:
  // the first row still to take gets each count x that ways_on allows;
  // when one row is left after it, that row takes
  // the rest, and the next column starts.
  template <class Emit>
  void each(std::size_t stage, const std::int32_t* key, const Emit& emit) {
    const std::size_t taken = this->taken(stage);
    const std::int32_t* done = key;
    const std::int32_t* open = key + taken;
    const std::size_t open_count = width_ - taken;
    const std::int64_t left = key[width_];
    const WaysOn ways = ways_on(stage, key);
    const bool closes = open_count == 2;
    const std::size_t column = this->column(stage);
    for (std::int64_t x = ways.low; x <= ways.high; ++x) {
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
    const std::int64_t left = key[width_];
    const WaysOn ways = ways_on(stage, key);
    if (width_ - this->taken(stage) == 2) {
      for (std::int64_t x = ways.low; x <= ways.high; ++x) {
        visit(joined(one_step(x), one_step(left - x)));
      }
    } else {
      for (std::int64_t x = ways.low; x <= ways.high; ++x) visit(one_step(x));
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
// Runs work(t) for t = 0..crew-1, each on a thread of its own (the first on
// the caller's, and any the system will not start after the others), and
// returns when all are done; what one of them threw (out of memory) is
// thrown again here, so that the run ends with its one line, not an abort.
template <class Work>
void on_threads(std::size_t crew, const Work& work) {
  if (crew <= 1) {
    work(std::size_t{0});
    return;
  }
  std::vector<std::exception_ptr> failed(crew);
  const auto caught = [&](std::size_t t) {
    try {
      work(t);
    } catch (...) {
      failed[t] = std::current_exception();
    }
  };
  std::vector<std::thread> others;
  others.reserve(crew - 1);
  std::size_t started = 1;
  try {
    for (; started < crew; ++started) others.emplace_back([&caught, started] { caught(started); });
  } catch (const std::system_error&) {
  }
  for (std::size_t t = started; t < crew; ++t) caught(t);
  caught(0);
  for (std::thread& thread : others) thread.join();
  for (const std::exception_ptr& e : failed) {
    if (e) std::rethrow_exception(e);
  }
}

// What a thread besides the first is taken to hold of its own: the touched
// part of its stack and its allocator's arena.
constexpr std::uint64_t thread_bytes = std::uint64_t{1} << 20;

// The bounds of a run shared by its threads: each looks every few thousand
// steps at the clock and at the memory held (the lists all threads share,
// set between the steps that run on threads, and what each thread holds of
// its own, which it publishes), and the first bound passed stops them all.
class Guard {
 public:
  Guard(std::size_t crew, std::uint64_t memory, const onecommand::Deadline& deadline)
      : own_(crew), memory_(memory), deadline_(deadline) {}

  void set_shared(std::uint64_t bytes) { shared_ = bytes; }

  // Whether bytes held at once, between the steps on threads, pass the
  // bound (and the run is then stopped).
  bool over_at(std::uint64_t bytes) {
    std::uint64_t peak = peak_.load(std::memory_order_relaxed);
    while (peak < bytes && !peak_.compare_exchange_weak(peak, bytes, std::memory_order_relaxed)) {
    }
    if (bytes > memory_) stop(ExactTableStop::memory);
    return stopped();
  }

  bool stopped() const { return reason_.load(std::memory_order_relaxed) != 0; }

  // Thread t, holding own bytes of its own: whether the run is to stop.
  bool over(std::uint64_t& ticks, std::size_t t, std::uint64_t own) {
    if ((++ticks & 4095) != 0) return stopped();
    own_[t].store(own, std::memory_order_relaxed);
    if (deadline_.passed()) {
      stop(ExactTableStop::time);
      return true;
    }
    std::uint64_t now = shared_ + (own_.size() - 1) * thread_bytes;
    for (const std::atomic<std::uint64_t>& bytes : own_) {
      now += bytes.load(std::memory_order_relaxed);
    }
    std::uint64_t peak = peak_.load(std::memory_order_relaxed);
    while (peak < now && !peak_.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    if (now > memory_) stop(ExactTableStop::memory);
    return stopped();
  }

  // A thread's own memory, given back at the end of a step.
  void clear_own() {
    for (std::atomic<std::uint64_t>& bytes : own_) bytes.store(0, std::memory_order_relaxed);
  }

  ExactTableStop reason() const { return static_cast<ExactTableStop>(reason_.load()); }
  std::uint64_t peak() const { return peak_.load(); }

 private:
  void stop(ExactTableStop why) {
    int none = 0;
    reason_.compare_exchange_strong(none, static_cast<int>(why));
  }

  std::vector<std::atomic<std::uint64_t>> own_;
  std::uint64_t shared_ = 0;
  std::atomic<std::uint64_t> peak_{0};
  std::atomic<int> reason_{0};
  std::uint64_t memory_;
  const onecommand::Deadline& deadline_;
};

// Hands out the pieces 0..count-1 of a step, one at a time, to the threads
// that ask.
class Pieces {
 public:
  explicit Pieces(std::size_t count) : count_(count) {}
  bool next(std::size_t& piece) {
    piece = next_.fetch_add(1, std::memory_order_relaxed);
    return piece < count_;
  }

 private:
  std::size_t count_;
  std::atomic<std::size_t> next_{0};
};

// The pasts of a stage, once all are in, grouped by node: node u's are
// held[owner(u)][begin[u]..end[u]), in the order they first came, each
// owner's nodes one after another in increasing order. The owner of node u
// is u mod owners: the thread that filled them.
template <class Real>
struct HeldPasts {
  std::size_t owners = 1;
  std::vector<std::vector<Survivor<Real>>> held;
  std::vector<std::size_t> begin;
  std::vector<std::size_t> end;

  Survivor<Real>* first(std::size_t u) { return held[u % owners].data() + begin[u]; }
  std::size_t count(std::size_t u) const { return end[u] - begin[u]; }
  std::uint64_t bytes() const {
    std::uint64_t all = bytes_of(begin) + bytes_of(end);
    for (const auto& h : held) all += bytes_of(h);
    return all;
  }
};

// The network, its masses and logs in the number type Real.
template <class Real>
Outcome settle_in(const Problem& problem, const std::vector<Real>& lf, const FixedLogs<Real>& fixed,
                  std::uint64_t memory, std::size_t threads, const onecommand::Deadline& deadline) {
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
  Guard guard(threads, memory, deadline);
  // The threads a step over this many entries is worth: at least
  // least_per_thread entries each (a thread's start costs some tens of
  // microseconds, a list of a few thousand entries less).
  const auto crew_for = [&](std::size_t entries, std::size_t most) {
    return std::clamp<std::size_t>(entries / std::max<std::size_t>(1, problem.least_per_thread), 1,
                                   most);
  };

  std::vector<NodeTable> nodes(stages + 1, NodeTable(width));
  // Of each node, the longest and shortest paths to the end (its futures'
  // range) and from the start (its pasts' range).
  std::vector<std::vector<Bounds>> ahead(stages + 1);
  std::vector<std::vector<Bounds>> behind(stages + 1);
  HeldPasts<Real> pasts;
  std::vector<PastTable<Real>> filling;
  // The futures of the stage at the back, in lists of consecutive nodes
  // (one a piece of the step that made them), node u's from from[u] to
  // to[u].
  std::vector<std::vector<Future<Real>>> futures;
  std::vector<const Future<Real>*> future_from;
  std::vector<const Future<Real>*> future_to;
  std::size_t future_count = 0;
  // The futures of the stage where the fronts meet, when the futures' last
  // step made them (node u's from tail_from[u] to tail_to[u]).
  std::vector<std::vector<Tail<Real>>> tails;
  std::vector<const Tail<Real>*> tail_from;
  std::vector<const Tail<Real>*> tail_to;
  std::vector<Future<Real>> gathered;
  std::vector<Real> node_sum;
  std::vector<Real> node_undecided;
  // The children of each stage's nodes in the order cells.each gives them,
  // node u's from child[first[u]], kept while they take at most an eighth of
  // the memory (else each child is found by its key again).
  std::vector<std::vector<std::uint32_t>> child(stages);
  std::vector<std::vector<std::uint32_t>> first_child(stages);
  bool children_kept = true;
  std::uint64_t children_bytes = 0;
  std::uint64_t ticks = 0;
  // The memory of the lists all threads share.
  const auto shared_bytes = [&]() {
    std::uint64_t now = pasts.bytes() + bytes_of(future_from) + bytes_of(future_to) +
                        2 * bytes_of(gathered) + bytes_of(node_sum) + bytes_of(node_undecided) +
                        children_bytes;
    for (const PastTable<Real>& table : filling) now += table.bytes();
    for (const auto& list : futures) now += bytes_of(list);
    for (const auto& list : tails) now += bytes_of(list);
    now += bytes_of(tail_from) + bytes_of(tail_to);
    for (std::size_t k = 0; k <= stages; ++k) {
      now += nodes[k].bytes() + bytes_of(ahead[k]) + bytes_of(behind[k]);
    }
    return now;
  };
  // Whether a bound is passed, in the steps on one thread.
  const auto over = [&]() {
    if ((ticks & 4095) == 4095) guard.set_shared(shared_bytes());
    return guard.over(ticks, 0, 0);
  };
  const auto stopped_outcome = [&]() {
    outcome.stop = guard.reason();
    outcome.peak_memory = guard.peak();
    return outcome;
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
      if (stopped) return stopped_outcome();
    }
    if (children_kept) {
      first_child[stage].push_back(static_cast<std::uint32_t>(child[stage].size()));
      children_bytes += sizeof(std::uint32_t);
    }
  }
  // Calls visit(child, step) for each way on from node u at stage: the
  // children from their list where it is kept (no key made), else found by
  // their keys (with a thread's own copy of the cells, whose key it fills).
  const auto ways = [&](Cells<Real>& own, std::size_t stage, std::size_t u, const auto& visit) {
    if (children_kept) {
      const std::uint32_t* c = child[stage].data() + first_child[stage][u];
      own.each_increment(stage, nodes[stage].key(u),
                         [&](const Step<Real>& step) { visit(*c++, step); });
    } else {
      own.each(stage, nodes[stage].key(u), [&](const std::int32_t* key, const Step<Real>& step) {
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
      ways(cells, stage, u, [&](std::uint32_t c, const Step<Real>& step) {
        stopped = stopped || over();
        const Bounds& next = ahead[stage + 1][c];
        b.longest = std::max(b.longest, step.units + next.longest);
        b.shortest = std::min(b.shortest, step.units + next.shortest);
      });
      if (stopped) return stopped_outcome();
    }
  }

  // sum of log C(j)! over the columns from j on.
  const std::size_t column_count = problem.columns.size();
  std::vector<Real> later_columns(column_count + 1, 0);
  for (std::size_t k = column_count; k-- > 0;) {
    later_columns[k] = later_columns[k + 1] + lf[static_cast<std::size_t>(problem.columns[k])];
  }
  // The sums, added node by node in the order of the nodes, whatever the
  // threads: each node's share is the same additions in the same order.
  Real sum = 0;
  Real undecided = 0;
  pasts.held.assign(1, {{fixed.start, fixed.start_ratio}});
  pasts.begin.assign(1, 0);
  pasts.end.assign(1, 1);

  // The futures of the nodes of stage back, each node's increasing. A future that counts for
  // certain with the node's longest past joins the one at lowest_value; one that cannot count with
  // its shortest past is left out. Equal values merge.
  std::size_t back = stages;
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
  {
    std::vector<std::size_t> ends(1, 0);
    futures.resize(1);
    for (std::size_t u = 0; u < nodes[back].size(); ++u) {
      gathered.assign(1, {0, 0, 0});
      keep(back, u, gathered, futures[0]);
      ends.push_back(futures[0].size());
    }
    for (std::size_t u = 0; u < nodes[back].size(); ++u) {
      future_from.push_back(futures[0].data() + ends[u]);
      future_to.push_back(futures[0].data() + ends[u + 1]);
    }
    future_count = futures[0].size();
  }
  release(gathered);
  std::size_t stage = 0;
  // The number of pasts held at the front's stage.
  std::size_t past_count = 1;

  // The pasts at the front's nodes, as soon as they are made: those that
  // count with all their completions added up (each node's share of the
  // sum, added in the order of the nodes), those that can count with none
  // dropped, the others kept in their order, and the lists closed up.
  const auto settle_pasts = [&]() {
    const std::size_t count = nodes[stage].size();
    node_sum.assign(count, 0);
    guard.set_shared(shared_bytes());
    const std::size_t crew = crew_for(past_count, threads);
    const std::size_t piece_count = crew == 1 ? 1 : 8 * crew;
    Pieces pieces(piece_count);
    on_threads(crew, [&](std::size_t) {
      std::size_t piece = 0;
      while (pieces.next(piece)) {
        for (std::size_t u = count * piece / piece_count; u < count * (piece + 1) / piece_count;
             ++u) {
          if (pasts.count(u) == 0) continue;
          const Real completions = cells.log_completions(stage, nodes[stage].key(u), later_columns);
          const Bounds& bound = ahead[stage][u];
          Survivor<Real>* p = pasts.first(u);
          std::size_t kept = 0;
          Real share = 0;
          for (std::size_t k = 0; k < pasts.count(u); ++k) {
            if (p[k].value + bound.longest <= low) {
              share += p[k].mass *
                       std::exp(static_cast<Real>(p[k].value) * unit + completions - reference);
            } else if (p[k].value + bound.shortest <= high) {
              p[kept++] = p[k];
            }
          }
          node_sum[u] = share;
          pasts.end[u] = pasts.begin[u] + kept;
        }
      }
    });
    for (const Real share : node_sum) sum += share;
    release(node_sum);
    // Each owner's list closed up over the pasts dropped, and its spare
    // room given back.
    on_threads(std::min(crew, pasts.owners), [&](std::size_t t) {
      for (std::size_t owner = t; owner < pasts.owners; owner += crew) {
        std::vector<Survivor<Real>>& list = pasts.held[owner];
        std::size_t offset = 0;
        for (std::size_t u = owner; u < count; u += pasts.owners) {
          const std::size_t n = pasts.count(u);
          std::copy(list.begin() + static_cast<std::ptrdiff_t>(pasts.begin[u]),
                    list.begin() + static_cast<std::ptrdiff_t>(pasts.end[u]),
                    list.begin() + static_cast<std::ptrdiff_t>(offset));
          pasts.begin[u] = offset;
          pasts.end[u] = offset + n;
          offset += n;
        }
        list.resize(offset);
        list.shrink_to_fit();
      }
    });
    past_count = 0;
    for (const auto& list : pasts.held) past_count += list.size();
  };
  settle_pasts();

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
        promised(future_count, back, back - 1) < promised(past_count, stage, stage + 1)) {
      // The ranges are walked again only where the step to come is at least
      // as long as the walk: ranges from an earlier front, or from the start,
      // hold the pasts of this one too, and only settle fewer futures.
      std::size_t between = 0;
      for (std::size_t k = stage; k < back; ++k) between += nodes[k].size();
      if (front_moved && future_count >= between) {
        // The pasts' ranges from the front as it stands: the pasts at its
        // nodes that go on (neither all nor none of their completions
        // counting), carried to the stages before the futures; a node no
        // past goes on to gets an empty range, and no futures.
        for (std::size_t k = stage; k < back; ++k) {
          for (Bounds& b : behind[k]) b = {lowest_value, highest_value};
        }
        for (std::size_t u = 0; u < nodes[stage].size(); ++u) {
          const Bounds& bound = ahead[stage][u];
          const Survivor<Real>* p = pasts.first(u);
          for (std::size_t k = 0; k < pasts.count(u); ++k) {
            if (p[k].value + bound.longest <= low || p[k].value + bound.shortest > high) continue;
            Bounds& b = behind[stage][u];
            b.longest = std::max(b.longest, p[k].value);
            b.shortest = std::min(b.shortest, p[k].value);
          }
        }
        for (std::size_t k = stage; k + 1 < back; ++k) {
          for (std::size_t u = 0; u < nodes[k].size(); ++u) {
            const Bounds from = behind[k][u];
            if (from.longest == lowest_value) continue;
            bool stopped = false;
            ways(cells, k, u, [&](std::uint32_t c, const Step<Real>& step) {
              stopped = stopped || over();
              Bounds& b = behind[k + 1][c];
              b.longest = std::max(b.longest, from.longest + step.units);
              b.shortest = std::min(b.shortest, from.shortest + step.units);
            });
            if (stopped) return stopped_outcome();
          }
        }
        front_moved = false;
      }
      // The futures one stage further back, in pieces of consecutive nodes,
      // each piece's list made by one thread.
      // (The bounds of the stage at the back are not needed again.)
      release(ahead[back]);
      release(behind[back]);
      const std::size_t count = nodes[back - 1].size();
      const std::size_t crew = crew_for(future_count, threads);
      // (Many pieces, on one thread too, so that none holds much of the
      // memory while it is made.)
      const std::size_t piece_count = std::max<std::size_t>(8 * crew, count / 256);
      // The step that brings the fronts one stage apart makes tails.
      const bool last = back - 1 == stage + 1;
      std::vector<std::size_t> next_from(count, 0);
      std::vector<std::size_t> next_to(count, 0);
      guard.set_shared(shared_bytes() + bytes_of(next_from) + bytes_of(next_to) +
                       2 * count * sizeof(Future<Real>*));
      const auto make = [&]<class Item>(std::vector<std::vector<Item>>& made) {
        made.resize(piece_count);
        Pieces pieces(piece_count);
        on_threads(crew, [&](std::size_t t) {
          std::uint64_t own_ticks = 0;
          std::uint64_t done_bytes = 0;  // of the pieces this thread has made
          std::vector<Cursor<Real>> cursors;
          Cells<Real> own = cells;
          std::size_t piece = 0;
          while (pieces.next(piece)) {
            std::vector<Item>& into = made[piece];
            const std::size_t from_node = count * piece / piece_count;
            const std::size_t to_node = count * (piece + 1) / piece_count;
            for (std::size_t u = from_node; u < to_node; ++u) {
              next_from[u] = into.size();
              next_to[u] = into.size();
              if (behind[back - 1][u].longest == lowest_value) continue;
              // Of each child's futures, those that count for certain with
              // every past of this node are added up at once (their running
              // sum), those that cannot count with any are passed over, and
              // the others, each child's in increasing order already, are
              // merged in order (equal values, one future).
              const std::int64_t all = low - behind[back - 1][u].longest;
              const std::int64_t none = high - behind[back - 1][u].shortest;
              Real floor = minus_infinity<Real>;
              cursors.clear();
              ways(own, back - 1, u, [&](std::uint32_t c, const Step<Real>& step) {
                const Future<Real>* begin = future_from[c];
                const Future<Real>* end = future_to[c];
                const auto by_value = [](std::int64_t v, const Future<Real>& f) {
                  return v < f.value;
                };
                const Future<Real>* from = std::upper_bound(begin, end, all - step.units, by_value);
                if (from != begin) floor = log_sum(floor, (from - 1)->log_upto + step.log);
                const Future<Real>* to = std::upper_bound(from, end, none - step.units, by_value);
                if (from != to) {
                  cursors.push_back({from, to, step.units, step.log, cursors.size()});
                }
              });
              Real upto = floor;
              if (floor != minus_infinity<Real>) {
                if constexpr (std::is_same_v<Item, Tail<Real>>) {
                  into.push_back({lowest_value, floor});
                } else {
                  into.push_back({lowest_value, floor, floor});
                }
              }
              const std::size_t start = into.size();
              const auto later = [](const Cursor<Real>& a, const Cursor<Real>& b) {
                const std::int64_t va = a.at->value + a.units;
                const std::int64_t vb = b.at->value + b.units;
                return va != vb ? va > vb : a.way > b.way;
              };
              std::make_heap(cursors.begin(), cursors.end(), later);
              while (!cursors.empty()) {
                std::pop_heap(cursors.begin(), cursors.end(), later);
                Cursor<Real>& next = cursors.back();
                const std::int64_t value = next.at->value + next.units;
                const Real log_mass = next.at->log_mass + next.log;
                upto = log_sum(upto, log_mass);
                if constexpr (std::is_same_v<Item, Tail<Real>>) {
                  if (into.size() > start && into.back().value == value) {
                    into.back().log_upto = upto;
                  } else {
                    into.push_back({value, upto});
                  }
                } else if (into.size() > start && into.back().value == value) {
                  into.back().log_mass = log_sum(into.back().log_mass, log_mass);
                  into.back().log_upto = upto;
                } else {
                  into.push_back({value, log_mass, upto});
                }
                if (++next.at == next.end) {
                  cursors.pop_back();
                } else {
                  std::push_heap(cursors.begin(), cursors.end(), later);
                }
                if (guard.over(own_ticks, t, done_bytes + 2 * bytes_of(into))) return;
              }
              next_to[u] = into.size();
            }
            into.shrink_to_fit();
            done_bytes += bytes_of(into);
          }
        });
      };
      // The lists of the stage passed given back, and the new ones kept
      // as they were made.
      const auto kept = [&](const auto& made, auto& from, auto& to) {
        from.resize(count);
        to.resize(count);
        future_count = 0;
        for (std::size_t p = 0; p < piece_count; ++p) {
          future_count += made[p].size();
          for (std::size_t u = count * p / piece_count; u < count * (p + 1) / piece_count; ++u) {
            from[u] = made[p].data() + next_from[u];
            to[u] = made[p].data() + next_to[u];
          }
        }
      };
      if (last) {
        make(tails);
        guard.clear_own();
        if (guard.stopped()) return stopped_outcome();
        release(futures);
        release(future_from);
        release(future_to);
        kept(tails, tail_from, tail_to);
      } else {
        std::vector<std::vector<Future<Real>>> made;
        make(made);
        guard.clear_own();
        if (guard.stopped()) return stopped_outcome();
        std::swap(futures, made);
        release(made);
        kept(futures, future_from, future_to);
      }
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
    const std::size_t count = nodes[stage].size();
    if (joining) {
      // The survivors by increasing value meet each child's futures by
      // decreasing value: a past counts the futures up to low - past - the
      // step, and leaves undecided those from there up to high - past -
      // the step; two running sums. Each node's shares are its own.
      node_undecided.assign(count, 0);
      node_sum.assign(count, 0);
      guard.set_shared(shared_bytes());
      const std::size_t crew = crew_for(past_count, threads);
      const std::size_t piece_count = crew == 1 ? 1 : 8 * crew;
      const auto meet = [&](const auto& from_of, const auto& to_of) {
        Pieces pieces(piece_count);
        on_threads(crew, [&](std::size_t t) {
          std::uint64_t own_ticks = 0;
          Cells<Real> own = cells;
          std::size_t piece = 0;
          while (pieces.next(piece)) {
            for (std::size_t u = count * piece / piece_count; u < count * (piece + 1) / piece_count;
                 ++u) {
              if (pasts.count(u) == 0) continue;
              Survivor<Real>* survivors = pasts.first(u);
              const std::size_t n = pasts.count(u);
              std::sort(survivors, survivors + n,
                        [](const Survivor<Real>& a, const Survivor<Real>& b) {
                          return a.value < b.value;
                        });
              Real share = 0;
              Real open = 0;
              ways(own, stage, u, [&](std::uint32_t id, const Step<Real>& step) {
                if (guard.over(own_ticks, t, 0)) return;
                const auto* begin = from_of[id];
                const auto* up_to_low = to_of[id];
                const auto* up_to_high = up_to_low;
                for (std::size_t k = 0; k < n; ++k) {
                  const Survivor<Real>& s = survivors[k];
                  const std::int64_t value = s.value + step.units;
                  while (up_to_high != begin && (up_to_high - 1)->value > high - value)
                    --up_to_high;
                  if (up_to_high == begin) break;
                  while (up_to_low != begin && (up_to_low - 1)->value > low - value) --up_to_low;
                  const Real base = static_cast<Real>(s.value) * unit + step.log - reference;
                  const Real top = (up_to_high - 1)->log_upto;
                  if (up_to_low == begin) {
                    open += s.mass * std::exp(base + top);
                    continue;
                  }
                  const Real counted = (up_to_low - 1)->log_upto;
                  share += s.mass * std::exp(base + counted);
                  if (up_to_low != up_to_high) {
                    open -= s.mass * std::exp(base + top) * std::expm1(counted - top);
                  }
                }
              });
              node_sum[u] = share;
              node_undecided[u] = open;
            }
          }
        });
      };
      if (tails.empty()) {
        meet(future_from, future_to);
      } else {
        meet(tail_from, tail_to);
      }
      guard.clear_own();
      if (guard.stopped()) return stopped_outcome();
      for (std::size_t u = 0; u < count; ++u) {
        sum += node_sum[u];
        undecided += node_undecided[u];
      }
      outcome.sum = sum;
      outcome.undecided = undecided;
      outcome.peak_memory = guard.peak();
      return outcome;
    }
    // The survivors one stage further on, or two where the second is a
    // column's last cell (not its only one) whose nodes are far fewer than
    // the stage's before: its many pasts are then never held, and the filter of that
    // stage is left to the next. The stage reached has its nodes shared
    // among the threads (node c to thread c mod crew), each thread walking
    // every node's ways in order and adding to its own hash table only what
    // goes to its nodes, so that each past there gets the same additions in
    // the same order whatever the number of threads.
    const bool two = stage + 2 < back && cells.taken(stage + 1) > 0 &&
                     cells.taken(stage + 2) == 0 &&
                     nodes[stage + 2].size() < nodes[stage + 1].size();
    const std::size_t to = two ? stage + 2 : stage + 1;
    std::size_t survivor_count = 0;
    for (std::size_t u = 0; u < count; ++u) survivor_count += pasts.count(u);
    const std::size_t crew = crew_for(survivor_count, threads);
    filling.assign(crew, PastTable<Real>());
    // Of each node of the stage between: its completions' log sum and its
    // share of the sum (a past there that counts is added once, at the
    // node's first way).
    std::vector<Real> between_completions;
    std::vector<Real> between_sum;
    if (two) {
      const std::size_t between = nodes[stage + 1].size();
      between_completions.resize(between);
      between_sum.assign(between, 0);
      for (std::size_t c = 0; c < between; ++c) {
        between_completions[c] =
            cells.log_completions(stage + 1, nodes[stage + 1].key(c), later_columns);
      }
    }
    guard.set_shared(shared_bytes() + bytes_of(between_completions) + bytes_of(between_sum));
    on_threads(crew, [&](std::size_t t) {
      std::uint64_t own_ticks = 0;
      Cells<Real> own = cells;
      PastTable<Real>& into = filling[t];
      for (std::size_t u = 0; u < count && !guard.stopped(); ++u) {
        const std::size_t n = pasts.count(u);
        if (n == 0) continue;
        const Survivor<Real>* survivors = pasts.first(u);
        ways(own, stage, u, [&](std::uint32_t id, const Step<Real>& step) {
          if (!two) {
            if (id % crew != t) return;
            for (std::size_t k = 0; k < n; ++k) {
              into.add(id, survivors[k].value + step.units, survivors[k].mass * step.ratio);
              if (guard.over(own_ticks, t, into.bytes() + into.growth_bytes())) return;
            }
            return;
          }
          // The stage between filters as its own step would: a past there
          // that counts with all its completions adds to its node's share
          // (by the thread of that node), one that can count with none
          // goes no further.
          const Bounds& bound = ahead[stage + 1][id];
          const bool counts_here = id % crew == t;
          std::size_t way = 0;
          ways(own, stage + 1, id, [&](std::uint32_t id2, const Step<Real>& step2) {
            const bool first_way = way++ == 0;
            const bool adds = id2 % crew == t;
            if ((!adds && !(counts_here && first_way)) || guard.stopped()) return;
            for (std::size_t k = 0; k < n; ++k) {
              const std::int64_t value = survivors[k].value + step.units;
              if (value + bound.longest <= low) {
                if (counts_here && first_way) {
                  between_sum[id] += survivors[k].mass * step.ratio *
                                     std::exp(static_cast<Real>(value) * unit +
                                              between_completions[id] - reference);
                }
                continue;
              }
              if (!adds || value + bound.shortest > high) continue;
              into.add(id2, value + step2.units, survivors[k].mass * step.ratio * step2.ratio);
              if (guard.over(own_ticks, t, into.bytes() + into.growth_bytes())) return;
            }
          });
        });
      }
    });
    guard.clear_own();
    if (guard.stopped()) return stopped_outcome();
    for (const Real share : between_sum) sum += share;
    release(between_sum);
    release(between_completions);
    // The pasts given back, and the new ones grouped by node, each thread's
    // table made into its list and given back.
    pasts = HeldPasts<Real>();
    const std::size_t next_count = nodes[to].size();
    std::size_t next_total = 0;
    for (const PastTable<Real>& table : filling) next_total += table.size();
    if (guard.over_at(shared_bytes() + next_total * sizeof(Survivor<Real>) +
                      2 * next_count * sizeof(std::size_t))) {
      return stopped_outcome();
    }
    pasts.owners = crew;
    pasts.held.resize(crew);
    pasts.begin.assign(next_count, 0);
    pasts.end.assign(next_count, 0);
    on_threads(crew, [&](std::size_t t) {
      PastTable<Real>& table = filling[t];
      table.close();
      for (std::size_t k = 0; k < table.size(); ++k) ++pasts.end[table[k].node];
      std::size_t offset = 0;
      for (std::size_t c = t; c < next_count; c += crew) {
        pasts.begin[c] = offset;
        offset += pasts.end[c];
        pasts.end[c] = pasts.begin[c];
      }
      std::vector<Survivor<Real>>& list = pasts.held[t];
      list.resize(table.size());
      for (std::size_t k = 0; k < table.size(); ++k) {
        const Past<Real>& p = table[k];
        list[pasts.end[p.node]++] = {p.value, p.mass};
      }
      table = PastTable<Real>();
    });
    release(filling);
    past_count = 0;
    for (const auto& list : pasts.held) past_count += list.size();
    if (over()) return stopped_outcome();
    // The stages passed are not looked at again.
    for (; stage < to; ++stage) {
      nodes[stage] = NodeTable(width);
      release(ahead[stage]);
      release(behind[stage]);
      children_bytes -= (child[stage].size() + first_child[stage].size()) * sizeof(std::uint32_t);
      release(child[stage]);
      release(first_child[stage]);
    }
    settle_pasts();
    if (over()) return stopped_outcome();
    front_moved = true;
  }
  outcome.sum = sum;
  outcome.undecided = undecided;
  outcome.peak_memory = guard.peak();
  return outcome;
}

}  // namespace

Outcome settle(const Problem& problem, std::uint64_t memory, std::size_t threads,
               const onecommand::Deadline& deadline) {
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
    outcome = settle_in<Real>(problem, lf, fixed_logs(Real(0)), memory - tables, threads, deadline);
  } else {
    const std::vector<double> lf_double(lf.begin(), lf.end());
    outcome =
        settle_in<double>(problem, lf_double, fixed_logs(0.0), memory - tables, threads, deadline);
  }
  outcome.peak_memory += tables;
  return outcome;
}

}  // namespace mulberan::exact_network
