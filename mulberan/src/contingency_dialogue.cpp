// Pearson's chi-square test of independence in an r x c contingency table of
// counts typed row by row, with Yates's continuity correction for 2 x 2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/dialogue.h"
#include "mulberan/table_analyses.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "probability/probability.h"

namespace mulberan {

namespace {

namespace fmt = table_formats;
using console::ReadItem;
using console::Recovery;

// The counts of row i, columns 1..columns, asked for in one free-form read.
void ask_row(console::Unit& in_unit, console::Unit& out_unit, ContingencyTable& table,
             std::int32_t i, std::int32_t columns) {
  std::array<ReadItem, max_table_columns> items;
  for (std::int32_t j = 1; j <= columns; ++j) {
    items[static_cast<std::size_t>(j - 1)] = table.count(i, j);
  }
  console::ask_numbers(in_unit, out_unit, console::Question(fmt::kEnterRow, i), Recovery::failure,
                       std::span<const ReadItem>(items.data(), static_cast<std::size_t>(columns)));
}

}  // namespace

void contingency_dialogue(console::Unit& in_unit, console::Unit& out_unit) {
  ContingencyTable table;
  std::int32_t rows = 0;
  std::int32_t columns = 0;

  console::write_formatted(out_unit, fmt::kContingencyLimitation);
  for (;;) {
    console::ask_number(in_unit, out_unit, fmt::kNumberOfRows, Recovery::failure, rows);
    console::ask_number(in_unit, out_unit, fmt::kNumberOfColumns, Recovery::failure, columns);
    if (rows > max_table_rows || columns > max_table_columns) {
      console::write_formatted(out_unit, fmt::kDimensionsExceeded);
      continue;
    }
    if (rows < 1 || columns < 1) {
      console::write_formatted(out_unit, fmt::kTooFewDimensions);
      continue;
    }
    console::write_formatted(out_unit, fmt::kEmptyLine);

    for (std::int32_t i = 1; i <= rows; ++i) ask_row(in_unit, out_unit, table, i, columns);

    const ContingencyTotals totals = contingency_totals(table, rows, columns);
    // An expected count of 0 would leave the statistic undefined: refuse the
    // table and ask for new dimensions, as for oversized ones.
    if (has_zero_total(totals, rows, columns)) {
      console::write_formatted(out_unit, fmt::kZeroTotal);
      continue;
    }

    const float pearson = pearson_chisq(table, totals, rows, columns);
    const std::int32_t degrees_of_freedom = (rows - 1) * (columns - 1);
    const float pearson_p = probability::chisq_tail(pearson, degrees_of_freedom);
    console::write_formatted(out_unit, fmt::kPearsonResult, pearson, degrees_of_freedom, pearson_p);

    if (rows == 2 && columns == 2) {
      const float yates = yates_chisq(table, totals);
      const float yates_p = probability::chisq_tail(yates, 1);
      console::write_formatted(out_unit, fmt::kYatesResult, yates, yates_p);
    }

    // Any other answer, and one that cannot be read, returns to the menu.
    if (!console::ask_yes(in_unit, out_unit, fmt::kAnotherTable, Recovery::failure,
                          console::Unreadable::give_back)) {
      return;
    }
  }
}

}  // namespace mulberan
