// Writing one expected-mean-square statement: "EMS(label =" and the
// components three to a line, continuation lines under the coefficients.
#include <cstddef>
#include <limits>

#include "quindo/ems_model.h"
#include "quindo/formats.h"

namespace quindo {

namespace {

// The label, then a coefficient and a name for each component.
constexpr std::size_t max_statement_values = 1 + 2 * static_cast<std::size_t>(max_terms);

// A coefficient for its four-position field: one beyond the 32-bit range is
// held at the range's end, which is equally too wide and shows as asterisks.
std::int32_t field_value(std::int64_t coefficient) {
  if (coefficient > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (coefficient < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(coefficient);
}

}  // namespace

void write_ems_line(const console::Mirror& to, const EmsLabel& label,
                    const EmsComponentList& components) {
  std::array<console::Value, max_statement_values> values;
  std::size_t count = 0;
  values[count++] = console::Value(label);
  for (std::int32_t k = 1; k <= components.count; ++k) {
    const EmsComponent& component = components.items(k);
    values[count++] = console::Value(field_value(component.coefficient));
    values[count++] = console::Value(component.name);
  }
  console::write_mirrored(to, formats::kEmsStatement,
                          std::span<const console::Value>(values.data(), count));
}

}  // namespace quindo
