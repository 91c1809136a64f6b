// acquire_data: paired data or two independent samples, typed at the
// keyboard or read from a data file, with every question, check and re-prompt.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "console/dialogue.h"
#include "dialogue/whole_number.h"
#include "kervantis/formats.h"
#include "kervantis/kervantis.h"

namespace kervantis {
namespace {

using console::FormatText;
using console::ReadItem;
using console::ReadStatus;
using console::Recovery;
using console::Unit;

// Asks for the count of observations (or pairs), n itself, until it is
// neither negative nor more than the arrays hold; a count too large gets the
// observations report before the question comes again.
void ask_count(Unit& in_unit, Unit& out_unit, const FormatText& question,
               std::int32_t max_observations, std::int32_t& n) {
  console::ask_number(in_unit, out_unit, question, Recovery::failure, n, [&](std::int32_t count) {
    if (count > max_observations)
      report_limit(count, max_observations, LimitReport::observations, out_unit);
    return count >= 0 && count <= max_observations;
  });
}

// Asks for the two group sizes until neither is negative.
void ask_group_sizes(Unit& in_unit, Unit& out_unit, std::int32_t& n1, std::int32_t& n2) {
  console::ask_numbers(in_unit, out_unit, formats::kGroupSizes, Recovery::failure, {n1, n2},
                       [&] { return n1 >= 0 && n2 >= 0; });
}

// "Enter data:" and observations(1..n) in one free-form read, asked again as
// a whole when the read fails. A count of 0 asks for nothing.
void enter_data(Unit& in_unit, Unit& out_unit, Observations& observations, std::int32_t n) {
  if (n == 0) return;
  std::array<ReadItem, max_observations> items;
  for (std::int32_t i = 1; i <= n; ++i) items[static_cast<std::size_t>(i - 1)] = observations(i);
  console::ask_numbers(in_unit, out_unit, formats::kEnterData, Recovery::failure,
                       std::span<const ReadItem>(items.data(), static_cast<std::size_t>(n)));
}

// The pairs, one read each, their differences a - b stored; a pair that
// cannot be read is asked for again after "Error... re-enter pair:". a and b
// keep their values from pair to pair, so ",3" pairs the last a with 3.
void enter_pairs(Unit& in_unit, Unit& out_unit, Observations& observations, std::int32_t n,
                 KeptAnswers& kept) {
  if (n == 0) return;
  console::write_formatted(out_unit, formats::kEnterPairs);
  float& a = kept.pair_first;
  float& b = kept.pair_second;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (console::read_list(in_unit, Recovery::failure, a, b) != ReadStatus::ok) {
      console::ask_numbers(in_unit, out_unit, formats::kReenterPair, Recovery::failure, {a, b});
    }
    observations(i) = a - b;
  }
}

void keyboard_data(Unit& in_unit, Unit& out_unit, Observations& observations,
                   std::int32_t max_observations, std::int32_t& n, std::int32_t& n1,
                   std::int32_t& n2, std::int32_t problem_kind, KeptAnswers& kept) {
  if (problem_kind == two_samples) {
    // Neither size negative, and together no more than the arrays hold: a
    // total too large gets the observations report before the question again.
    console::ask_numbers(in_unit, out_unit, formats::kGroupSizes, Recovery::failure, {n1, n2}, [&] {
      if (n1 < 0 || n2 < 0) return false;
      const std::int64_t total = static_cast<std::int64_t>(n1) + n2;
      if (total <= max_observations) return true;
      report_limit(reported_count(total), max_observations, LimitReport::observations, out_unit);
      return false;
    });
    n = n1 + n2;
    enter_data(in_unit, out_unit, observations, n);
    return;
  }
  if (console::ask_letter(in_unit, out_unit, formats::kPairsOrDifferences, "DP",
                          Recovery::failure) == 'D') {
    ask_count(in_unit, out_unit, formats::kNumberOfObservations, max_observations, n);
    enter_data(in_unit, out_unit, observations, n);
  } else {
    ask_count(in_unit, out_unit, formats::kNumberOfPairs, max_observations, n);
    enter_pairs(in_unit, out_unit, observations, n, kept);
  }
}

// Reads the cases of the data file to its end, nv reals each, one variable at
// a time whatever nv is; the values of variables first and second (0: not
// wanted) are handed to store(n, x, y) for every complete case, the others
// read by unbound items, which pass over a number without keeping it. A case
// cut short by the end of the file does not count. Returns false, after the
// observations report, when a case beyond max_observations is read: nothing
// past the arrays is stored. The file is closed either way.
template <class Store>
bool read_cases(Unit& data_unit, Unit& out_unit, std::int32_t nv, std::int32_t first,
                std::int32_t second, std::int32_t max_observations, std::int32_t& n, Store store) {
  float x = 0.0f;
  float y = 0.0f;
  const auto variable = [&](std::size_t i) -> ReadItem {
    const auto number = static_cast<std::int64_t>(i) + 1;
    if (number == first) return ReadItem(x);
    if (number == second) return ReadItem(y);
    return ReadItem();
  };
  n = 0;
  while (console::read_list(data_unit, Recovery::end, static_cast<std::size_t>(nv), variable) ==
         ReadStatus::ok) {
    if (n == max_observations) {
      console::close_unit(data_unit);
      report_limit(n + 1, max_observations, LimitReport::observations, out_unit);
      return false;
    }
    ++n;
    store(n, x, y);
  }
  console::close_unit(data_unit);
  return true;
}

// Asks for the data file's name until one opens for reading.
void open_data_file(Unit& in_unit, Unit& out_unit, Unit& data_unit) {
  for (;;) {
    console::FixedText<50> name;  // a longer name is refused, never cut onto another file's
    console::ask_file_name(in_unit, out_unit, formats::kEnterFilename, Recovery::failure, name);
    if (console::open_unit(data_unit, name.view(), console::Direction::read,
                           console::OnOpenFailure::status) == 0) {
      return;
    }
  }
}

// Which variables of the file's cases are analysed.
struct FileLayout {
  bool paired_variables = false;  // two variables of one case, their difference analysed
  std::int32_t grouping = 0;      // the grouping variable of two samples, 0 when none
};

// Asks how many variables a case has and which of them are analysed: for
// paired data the pair of variables or the one holding the differences; for
// two samples the variable and, when there are several, the grouping one.
FileLayout ask_layout(Unit& in_unit, Unit& out_unit, std::int32_t problem_kind, KeptAnswers& kept) {
  // Any number of variables: a case is read one value at a time.
  std::int32_t& nv = kept.variables;
  console::ask_number(in_unit, out_unit, formats::kNumberOfVariables, Recovery::failure, nv,
                      [](std::int32_t count) { return count >= 1; });
  std::int32_t& v = kept.analysed;
  v = 1;
  FileLayout layout;
  if (nv == 1) return layout;
  if (problem_kind == paired_data &&
      console::ask_letter(in_unit, out_unit, formats::kFilePairsOrDifferences, "DP",
                          Recovery::failure) == 'P') {
    layout.paired_variables = true;
    return layout;
  }
  console::ask_number(in_unit, out_unit, formats::kVariableToAnalyze, Recovery::failure, v, 1, nv);
  if (problem_kind == two_samples) {
    std::int32_t& g = kept.grouping;
    console::ask_number(in_unit, out_unit, formats::kGroupingVariable, Recovery::failure, g,
                        [&](std::int32_t code) { return code >= 0 && code <= nv && code != v; });
    layout.grouping = g;
  }
  return layout;
}

// The differences of two variables of each case, always the lower-numbered
// variable minus the higher-numbered one.
bool read_paired_variables(Unit& in_unit, Unit& out_unit, Unit& data_unit,
                           Observations& observations, std::int32_t max_observations,
                           std::int32_t& n, KeptAnswers& kept) {
  const std::int32_t nv = kept.variables;
  std::int32_t& v1 = kept.paired_first;
  std::int32_t& v2 = kept.paired_second;
  console::ask_numbers(in_unit, out_unit, formats::kWhichPaired, Recovery::failure, {v1, v2},
                       [&] { return v1 >= 1 && v1 <= nv && v2 >= 1 && v2 <= nv && v1 != v2; });
  const std::int32_t lo = std::min(v1, v2);
  const std::int32_t hi = std::max(v1, v2);
  return read_cases(data_unit, out_unit, nv, lo, hi, max_observations, n,
                    [&](std::int32_t i, float x, float y) { observations(i) = x - y; });
}

// One variable: the differences, or sample 1 then sample 2 of the sizes
// asked for, which the cases read must match.
bool read_one_variable(Unit& in_unit, Unit& out_unit, Unit& data_unit, Observations& observations,
                       std::int32_t max_observations, std::int32_t& n, std::int32_t& n1,
                       std::int32_t& n2, std::int32_t problem_kind, const KeptAnswers& kept) {
  if (problem_kind == two_samples) ask_group_sizes(in_unit, out_unit, n1, n2);
  if (!read_cases(data_unit, out_unit, kept.variables, kept.analysed, 0, max_observations, n,
                  [&](std::int32_t i, float x, float) { observations(i) = x; })) {
    return false;
  }
  if (problem_kind == paired_data) return true;
  const std::int64_t sizes = static_cast<std::int64_t>(n1) + n2;
  if (n == sizes) return true;
  console::write_formatted(out_unit, formats::kGroupSizeReport, reported_count(sizes), n);
  console::stop_with_message(formats::kNormalEnd);
}

// The sizes of the two samples from the sorted codes of the grouping
// variable: exactly two codes, the smaller one sample 1.
void split_by_group_codes(const Observations& group_codes, std::int32_t n, std::int32_t& n1,
                          std::int32_t& n2) {
  if (group_codes(n) == group_codes(1)) console::stop_with_message(formats::kOnlyOneGroup);
  n1 = 1;
  for (std::int32_t i = 2; i <= n - 1; ++i) {
    if (group_codes(i) == group_codes(1)) {
      n1 = n1 + 1;
    } else if (group_codes(i) != group_codes(n)) {
      console::stop_with_message(formats::kMoreThanTwoGroups);
    }
  }
  n2 = n - n1;
}

// The analysed variable with its group codes, sorted by code and split into
// the two samples.
bool read_grouped(Unit& out_unit, Unit& data_unit, Observations& observations,
                  Observations& group_codes, std::int32_t max_observations, std::int32_t& n,
                  std::int32_t& n1, std::int32_t& n2, std::int32_t grouping,
                  const KeptAnswers& kept) {
  if (!read_cases(data_unit, out_unit, kept.variables, kept.analysed, grouping, max_observations, n,
                  [&](std::int32_t i, float x, float y) {
                    observations(i) = x;
                    group_codes(i) = y;
                  })) {
    return false;
  }
  if (n == 0) {
    console::write_formatted(out_unit, formats::kNoCompleteCase);
    return false;
  }
  sort_keyed(group_codes, observations, n);
  split_by_group_codes(group_codes, n, n1, n2);
  return true;
}

// The data-file path: the file, its layout, then its cases. Returns false
// when the problem is to start again.
bool file_data(Unit& in_unit, Unit& out_unit, Unit& data_unit, Observations& observations,
               Observations& group_codes, std::int32_t max_observations, std::int32_t& n,
               std::int32_t& n1, std::int32_t& n2, std::int32_t problem_kind, KeptAnswers& kept) {
  open_data_file(in_unit, out_unit, data_unit);
  const FileLayout layout = ask_layout(in_unit, out_unit, problem_kind, kept);
  if (layout.paired_variables) {
    return read_paired_variables(in_unit, out_unit, data_unit, observations, max_observations, n,
                                 kept);
  }
  if (layout.grouping == 0) {
    return read_one_variable(in_unit, out_unit, data_unit, observations, max_observations, n, n1,
                             n2, problem_kind, kept);
  }
  return read_grouped(out_unit, data_unit, observations, group_codes, max_observations, n, n1, n2,
                      layout.grouping, kept);
}

}  // namespace

void acquire_data(Unit& in_unit, Unit& out_unit, Unit& data_unit, Observations& observations,
                  Observations& group_codes, std::int32_t max_observations, std::int32_t& n,
                  std::int32_t& n1, std::int32_t& n2, std::int32_t& problem_kind,
                  KeptAnswers& kept) {
  for (;;) {
    problem_kind = console::ask_letter(in_unit, out_unit, formats::kPairedOrIndependent, "PI",
                                       Recovery::failure) == 'P'
                       ? paired_data
                       : two_samples;
    if (console::ask_letter(in_unit, out_unit, formats::kKeyboardOrFile, "KF", Recovery::failure) ==
        'K') {
      keyboard_data(in_unit, out_unit, observations, max_observations, n, n1, n2, problem_kind,
                    kept);
      return;
    }
    if (file_data(in_unit, out_unit, data_unit, observations, group_codes, max_observations, n, n1,
                  n2, problem_kind, kept)) {
      return;
    }
  }
}

}  // namespace kervantis
