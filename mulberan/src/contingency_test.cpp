// Pearson's chi-square test of independence in an r x c contingency table of
// counts typed row by row, with Yates's continuity correction for 2 x 2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "mulberan/table_analyses.h"
#include "mulberan/asking.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "probability/probability.h"

namespace mulberan {

namespace {

namespace fmt = table_formats;
using console::ReadItem;
using console::Recovery;
using console::ReadStatus;

// Read items for the counts of row i, in column order.
std::array<ReadItem, max_table_columns> row_items(ContingencyTable& table, std::int32_t i) {
  return [&]<std::size_t... J>(std::index_sequence<J...>) {
    return std::array<ReadItem, max_table_columns>{
        ReadItem(table.count(i, static_cast<std::int32_t>(J) + 1))...};
  }(std::make_index_sequence<max_table_columns>{});
}

// Asks for one whole number until the answer reads as one.
void ask_dimension(console::Unit& in_unit, console::Unit& out_unit,
                   const console::FormatText& prompt, std::int32_t& value) {
  const ReadItem item[] = {ReadItem(value)};
  ask_numbers(in_unit, out_unit, prompt, item);
}

}  // namespace

void contingency_test(console::Unit& in_unit, console::Unit& out_unit) {
  ContingencyTable table;
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  char another = ' ';

  console::write_formatted(out_unit, fmt::kContingencyLimitation);
  for (;;) {
    ask_dimension(in_unit, out_unit, fmt::kNumberOfRows, rows);
    ask_dimension(in_unit, out_unit, fmt::kNumberOfColumns, columns);
    if (rows > max_table_rows || columns > max_table_columns) {
      console::write_formatted(out_unit, fmt::kDimensionsExceeded);
      continue;
    }
    if (rows < 1 || columns < 1) {
      console::write_formatted(out_unit, fmt::kTooFewDimensions);
      continue;
    }
    console::write_formatted(out_unit, fmt::kEmptyLine);

    for (std::int32_t i = 1; i <= rows; ++i) {
      const auto items = row_items(table, i);
      ask_numbers(in_unit, out_unit, fmt::kEnterRow,
                                  std::span<const ReadItem>(items.data(),
                                                            static_cast<std::size_t>(columns)),
                                  i);
    }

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
    console::write_formatted(out_unit, fmt::kPearsonResult, pearson, degrees_of_freedom,
                             pearson_p);

    if (rows == 2 && columns == 2) {
      const float yates = yates_chisq(table, totals);
      const float yates_p = probability::chisq_tail(yates, 1);
      console::write_formatted(out_unit, fmt::kYatesResult, yates, yates_p);
    }

    console::write_formatted(out_unit, fmt::kAnotherTable);
    another = ' ';
    if (console::read_formatted(in_unit, fmt::kOneCharacter, Recovery::failure, another) !=
            ReadStatus::ok ||
        !is_letter(another, 'Y')) {
      return;
    }
  }
}

}  // namespace mulberan
