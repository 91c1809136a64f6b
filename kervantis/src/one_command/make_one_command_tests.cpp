// make_one_command_tests: the figures of a run in one command: the power of 10, the whole
// numbers, the exact tests in double precision with tables sized to each
// (within --max-memory), the t-test, and a line for standard error for each
// problem the tests cannot handle.
#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kervantis/formats.h"
#include "kervantis/one_command.h"
#include "onecommand/shown_text.h"

namespace kervantis {
namespace {

// One exact test at the power used, ready to count: its scores (a copy of
// its own, so that the two tests of a run can count side by side), the
// memory its table needs and whether it is to be counted with a table.
struct PreparedTest {
  OneCommandExactTest test;
  std::vector<std::int64_t> scores;
  std::int64_t statistic = 0;
  bool table_wanted = false;  // within the bound: lend a table and count
  double additions = 0.0;     // about the additions of the count
};

PreparedTest prepare(OneCommandRun& s, TestKind kind) {
  PreparedTest p;
  OneCommandExactTest& test = p.test;
  test.kind = kind;
  if (s.beyond_whole) {
    test.beyond_whole = true;
    test.memory = table_memory(std::numeric_limits<std::int64_t>::max());
    return p;
  }
  const ExactScores e = exact_scores(s, kind);
  test.rank_statistic = e.rank_statistic;
  // A problem of few outcomes is counted by visiting them, in place of a
  // table of many sums (a few values with many decimals).
  const bool visit =
      (s.paired ? signed_sum_enumerates(e.scores, e.need)
                : split_sum_enumerates(static_cast<std::int64_t>(e.scores.size()), s.n1, e.need)) &&
      (!s.paired || signed_sum_enumeration_memory(e.scores.size()) <= table_room(s.budget));
  if (visit) {
    test.memory = s.paired ? signed_sum_enumeration_memory(e.scores.size()) : 0;
    test.result = s.paired ? signed_sum_enumerated(e.scores, e.statistic)
                           : split_sum_enumerated(e.scores, s.n1, e.statistic);
    return p;
  }
  test.memory = table_memory(e.need);
  test.result.need = e.need;
  test.result.storage_size = static_cast<std::int64_t>(
      std::min<std::uint64_t>(table_room(s.budget) / sizeof(double), need_limit));
  if (test.memory > table_room(s.budget)) return p;  // what the cases leave of --max-memory
  p.table_wanted = true;
  p.scores.assign(e.scores.begin(), e.scores.end());
  p.statistic = e.statistic;
  p.additions =
      static_cast<double>(e.scores.size()) * static_cast<double>(e.need) / (s.paired ? 2.0 : 4.0);
  return p;
}

// The count of a prepared test in table, on up to threads threads, whose
// working lists may take copies_bytes of --max-memory beside the table.
void count(const OneCommandRun& s, PreparedTest& p, CountTable& table,
           std::vector<std::int64_t>& prefix, std::int64_t threads, std::uint64_t copies_bytes) {
  OneCommandExactTest& test = p.test;
  // The two-sample counts start from 0; the paired ones write every
  // element before reading it.
  std::span<double> counts;
  try {
    counts = table.lend(static_cast<std::size_t>(test.result.need), !s.paired);
  } catch (const std::bad_alloc&) {
    test.not_given = true;  // within the bound, but more than the system gives
    return;
  }
  Counting counting{threads, &s.deadline};
  counting.copies_room =
      static_cast<std::int64_t>(std::min<std::uint64_t>(copies_bytes / sizeof(double), need_limit));
  test.result = s.paired ? signed_sum_tails<double>(p.scores, p.statistic, counts, SumTable::tail,
                                                    best_vector_path(), counting)
                         : split_sum_tails<double>(p.scores, s.n1, p.statistic, counts, prefix,
                                                   SumTable::tail, best_vector_path(),
                                                   TableStart::zero, counting);
}

// Counts of at least this many additions each are worth making side by side.
constexpr double side_by_side_additions = 2.0e8;

// The rank test and Pitman's: counted one after the other on all the
// threads, or side by side, the threads shared in proportion to their
// additions, when both are large and their tables fit within --max-memory
// together. The figures are the same either way.
void count_both(OneCommandRun& s, PreparedTest& rank, PreparedTest& pitman) {
  // More threads than the cores this process may use would only wait for
  // one another.
  const std::int64_t threads =
      std::min(onecommand::threads_to_use(s.request.common), onecommand::available_cores());
  const bool side_by_side = threads >= 2 && rank.table_wanted && pitman.table_wanted &&
                            std::min(rank.additions, pitman.additions) >= side_by_side_additions &&
                            pitman.test.memory <= table_room(s.budget) &&
                            rank.test.memory <= table_room(s.budget) - pitman.test.memory;
  if (side_by_side) {
    const auto rank_threads = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(static_cast<double>(threads) * rank.additions /
                                  (rank.additions + pitman.additions)),
        1, threads - 1);
    s.second_prefix.resize(s.prefix.size());
    // What the two tables leave (with the rest of their last large pages),
    // shared as the threads are.
    const std::uint64_t tables = pitman.test.memory + rank.test.memory + 2 * count_table_slack;
    const std::uint64_t left = table_room(s.budget) - std::min(table_room(s.budget), tables);
    const std::uint64_t rank_copies =
        static_cast<std::uint64_t>(static_cast<double>(left) * static_cast<double>(rank_threads) /
                                   static_cast<double>(threads));
    bool started = false;
    std::thread other;
    try {
      other = std::thread(
          [&] { count(s, rank, s.second_table, s.second_prefix, rank_threads, rank_copies); });
      started = true;
    } catch (const std::exception&) {
    }
    if (started) {
      count(s, pitman, s.table, s.prefix, threads - rank_threads, left - rank_copies);
      other.join();
      return;
    }
  }
  // One table at a time, the one table made larger for the second when
  // needed: the rest of the room is for the copies.
  std::uint64_t held = 0;
  auto left_by = [&s, &held](const PreparedTest& p) {
    held = std::max(held, p.test.memory + count_table_slack);
    return table_room(s.budget) - std::min(table_room(s.budget), held);
  };
  if (rank.table_wanted) count(s, rank, s.table, s.prefix, threads, left_by(rank));
  if (pitman.table_wanted) count(s, pitman, s.table, s.prefix, threads, left_by(pitman));
}

// Pitman's statistic in the whole numbers counted: the sum of the positive
// ones (paired data) or of sample 1's; unknown when it passes 64 bits.
void pitman_sum(const OneCommandRun& s, OneCommandExactTest& test) {
  std::int64_t sum = 0;
  const std::size_t count = s.paired ? s.whole.size() : static_cast<std::size_t>(s.n1);
  for (std::size_t i = 0; i < count; ++i) {
    if (s.paired && s.whole[i] <= 0) continue;
    if (__builtin_add_overflow(sum, s.whole[i], &sum)) return;
  }
  test.pitman_sum_known = true;
  test.pitman_sum = sum;
}

}  // namespace

void make_one_command_tests(OneCommandRun& s) {
  s.power = s.request.power_given ? s.request.power : std::min(s.places, max_default_places);
  s.sides = s.request.common.alternative == onecommand::Alternative::less      ? Sides::less
            : s.request.common.alternative == onecommand::Alternative::greater ? Sides::greater
                                                                               : Sides::two;
  auto problem = [&s](const std::string& line) { s.problems.push_back(line); };
  if (s.cases == 0) {
    problem("The file contains no complete case.");
    return;
  }
  if (!s.paired && s.groups < 2) {
    problem("Only one group: " + onecommand::shown_name(s.group_names[0]));
    return;
  }

  // The work lists, once for the run, within --max-memory.
  const auto n = static_cast<std::size_t>(s.cases);
  if (!s.budget.take(work_list_bytes(n))) {
    problem("The work lists need " + memory_text(work_list_bytes(n)) +
            " of memory, more than is left of --max-memory " + memory_text(s.budget.limit()));
    return;
  }
  s.values.resize(n);
  s.whole.resize(n);
  s.picked.resize(n);
  s.scores.resize(n);
  s.ranks.resize(n);
  s.sort_order.resize(n);
  s.prefix.resize(n + 1);
  const bool two_columns = s.second_values.size() > 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t c = s.case_order[i];
    s.values[i] = s.first_values.value(c) - (two_columns ? s.second_values.value(c) : 0.0);
  }
  scale_cases(s, s.power);

  if (s.paired) {
    for (std::int64_t w : s.whole) {
      s.nonzero += w != 0 ? 1 : 0;
      s.positives += w > 0 ? 1 : 0;
    }
    if (s.nonzero == 0) {
      problem(formats::kAllZero);
      return;
    }
    s.sign = sign_test(s.positives, s.nonzero);
  }
  s.tests_made = true;
  PreparedTest rank =
      prepare(s, s.paired ? TestKind::wilcoxon_signed_rank : TestKind::wilcoxon_mann_whitney);
  PreparedTest pitman = prepare(s, TestKind::pitman);
  count_both(s, rank, pitman);
  s.exact.push_back(rank.test);
  s.exact.push_back(pitman.test);
  pitman_sum(s, s.exact.back());
  // Two samples' distance P-values, while the whole numbers are at the power
  // used (a paired distribution is symmetric: there it is the doubled one).
  if (!s.paired && s.request.two_sided_distance) {
    for (OneCommandExactTest& test : s.exact) {
      if (test.result.fits && !distance_p_value(s, test)) {
        problem(std::string(test_title(test.kind)) +
                ": the other side of the distance P-value needs more than --max-memory " +
                memory_text(s.request.common.max_memory));
      }
    }
  }

  // The t-test reads the values in double, which the search for a fitting
  // power leaves as they are.
  if (s.paired && n <= 1) {
    problem(formats::kFewerThanTwo);
  } else if (!s.paired && (n <= 2 || s.n1 == 0 || s.n2 == 0)) {
    problem(formats::kDegenerate);
  } else {
    s.t_asked = true;
    s.t = s.paired ? one_sample_t<double>(s.values)
                   : two_sample_t<double>(s.values, static_cast<std::size_t>(s.n1));
  }

  for (OneCommandExactTest& test : s.exact) {
    if (test.result.stopped) {
      problem(s.deadline.stopped(test_title(test.kind)));
      continue;
    }
    if (test.result.fits) continue;
    if (test.not_given) {
      problem(std::string(test_title(test.kind)) + ": needs " + memory_text(test.memory) +
              " of memory, more than the system gives");
      continue;
    }
    if (test.beyond_whole) {
      test.has_largest_power = largest_fitting_power(s, test.kind, test.largest_power);
      problem(std::string(test_title(test.kind)) + ": the values times 10^" +
              std::to_string(s.power) + " pass 2^62, more than the exact tests count; " +
              (test.has_largest_power
                   ? "the largest power of 10 that fits is " + std::to_string(test.largest_power)
                   : "no power of 10 below " + std::to_string(s.power) + " fits"));
      continue;
    }
    // The memory that would do; for Pitman's test, whose table shrinks
    // with the power of 10, also the largest power that fits (the ranks of
    // the rank tests hardly change with it).
    // Beside the table, the cases and work lists take what they take of the
    // bound beyond the program's allowance.
    const std::uint64_t cases = s.budget.limit() - std::min(s.budget.limit(), table_room(s.budget));
    std::string line = std::string(test_title(test.kind)) + ": needs " + memory_text(test.memory) +
                       " of memory, more than " + table_room_text(s.budget) + "; --max-memory " +
                       max_memory_text(test.memory + cases) + " would do";
    if (test.kind == TestKind::pitman) {
      test.has_largest_power = largest_fitting_power(s, test.kind, test.largest_power);
      line += test.has_largest_power
                  ? ", or the largest power of 10 that fits, " + std::to_string(test.largest_power)
                  : "; no power of 10 below " + std::to_string(s.power) + " fits";
    }
    problem(line);
  }

  // The estimates and intervals read the whole numbers at the power used,
  // which the search for a fitting power has formed again at others. The
  // tests' tables are read: they go before the estimates' tables come, so
  // that the two are never held together.
  s.table.give_back();
  s.second_table.give_back();
  scale_cases(s, s.power);
  make_estimates(s);
}

}  // namespace kervantis
