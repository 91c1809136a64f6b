// Bartholomew's test for proportions that increase over 2 to 10 ordered
// columns: the isotonic fit of the proportions (pooling adjacent columns that
// break the order), the chi-square statistic for the order restriction, and
// for 3 or 4 columns the index or indices for looking it up in a table of its
// distribution.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/dialogue.h"
#include "mulberan/table_analyses.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"

namespace mulberan {

namespace {

namespace fmt = table_formats;
using console::ReadItem;
using console::Recovery;

using Columns = std::array<float, max_ordered_columns>;

// The successes, the failures or column totals as typed, and what is derived
// from them, for one call.
struct OrderedColumns {
  Columns row1{};
  Columns row2{};
  Columns totals{};       // N(j): typed, or row 1 + row 2
  Columns proportions{};  // p(j), then their pooled values
  std::int32_t k = 0;
  float overall_proportion = 0.0f;
};

// Reads k values of one row or of the totals under prompt, asking again
// while the answer cannot be read.
void ask_columns(console::Unit& in_unit, console::Unit& out_unit, const console::FormatText& prompt,
                 Columns& values, std::int32_t k) {
  std::array<ReadItem, max_ordered_columns> items;
  for (std::size_t j = 0; j < static_cast<std::size_t>(k); ++j) items[j] = values[j];
  console::ask_numbers(in_unit, out_unit, prompt, Recovery::failure,
                       std::span<const ReadItem>(items.data(), static_cast<std::size_t>(k)));
}

// Asks for the number of columns, the entry mode and the rows, and forms
// N(j), p(j) and the overall proportion; a table whose statistic would divide
// by zero is refused with a word and a new one asked for.
void ask_table(console::Unit& in_unit, console::Unit& out_unit, OrderedColumns& data) {
  for (;;) {
    console::ask_number(in_unit, out_unit, fmt::kNumberOfOrderedColumns, Recovery::failure, data.k,
                        2, max_ordered_columns);
    const bool both_rows =
        console::ask_letter(in_unit, out_unit, fmt::kEntryMode, "RT", Recovery::failure) == 'R';

    console::write_formatted(out_unit, fmt::kEmptyLine);
    ask_columns(in_unit, out_unit, fmt::kEnterRow1, data.row1, data.k);
    if (both_rows) {
      ask_columns(in_unit, out_unit, fmt::kEnterRow2, data.row2, data.k);
    } else {
      ask_columns(in_unit, out_unit, fmt::kEnterColumnTotals, data.totals, data.k);
    }

    const auto k = static_cast<std::size_t>(data.k);
    bool total_not_positive = false;
    for (std::size_t j = 0; j < k; ++j) {
      if (both_rows) data.totals[j] = data.row1[j] + data.row2[j];
      if (!(data.totals[j] > 0.0f)) total_not_positive = true;
    }
    if (total_not_positive) {
      console::write_formatted(out_unit, fmt::kColumnTotalNotPositive);
      continue;
    }

    float successes = 0.0f;
    float grand_total = 0.0f;
    for (std::size_t j = 0; j < k; ++j) {
      data.proportions[j] = data.row1[j] / data.totals[j];
      successes = successes + data.row1[j];
      grand_total = grand_total + data.totals[j];
    }
    data.overall_proportion = successes / grand_total;
    if (data.overall_proportion == 0.0f || data.overall_proportion == 1.0f) {
      console::write_formatted(out_unit, fmt::kOverallProportionDegenerate);
      continue;
    }
    return;
  }
}

}  // namespace

void bartholomew_dialogue(console::Unit& in_unit, console::Unit& out_unit) {
  OrderedColumns data;

  console::write_formatted(out_unit, fmt::kBartholomewLimitation);
  ask_table(in_unit, out_unit, data);

  const auto k = static_cast<std::size_t>(data.k);
  const std::span<float> proportions(data.proportions.data(), k);
  const std::span<const float> totals(data.totals.data(), k);
  pool_adjacent_violators(proportions, totals);

  const float statistic = order_restriction_chisq(proportions, totals, data.overall_proportion);
  console::write_formatted(out_unit, fmt::kOrderRestrictionResult, statistic);

  const Columns& n = data.totals;
  if (data.k == 3) {
    const float c = bartholomew_index(n[0], n[1], n[2]);
    console::write_formatted(out_unit, fmt::kIndexThreeColumns, c);
  } else if (data.k == 4) {
    const float c1 = bartholomew_index(n[0], n[1], n[2]);
    const float c2 = bartholomew_index(n[1], n[2], n[3]);
    console::write_formatted(out_unit, fmt::kIndicesFourColumns, c1, c2);
  }
}

}  // namespace mulberan
