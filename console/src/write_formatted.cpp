// write_formatted: lays out values under a FormatText into records and hands
// each record to its unit (carriage control on devices, CR LF on disk files).
#include <array>

#include "console_internal.h"
#include "value_editing.h"

namespace console {
namespace {

void append_literal(std::string& record, const Descriptor& d) {
  if (!d.literal_has_doubled_quote) {
    record.append(d.literal);
    return;
  }
  for (std::size_t i = 0; i < d.literal.size(); ++i) {
    record.push_back(d.literal[i]);
    if (d.literal[i] == '\'') ++i;  // '' stands for one apostrophe
  }
}

// One value into the field of d. A value of another kind than the descriptor
// (possible only in a run-time list of values) shows as asterisks rather than
// as a wrong figure.
void append_field(std::string& record, const Descriptor& d, const Value& v) {
  switch (d.kind) {
    case DescriptorKind::integer:
      if (v.kind() == Value::Kind::integer) return integer_field(record, v.integer(), d.width);
      break;
    case DescriptorKind::fixed:
      if (v.kind() == Value::Kind::real) return fixed_field(record, v.real(), d.width, d.decimals);
      break;
    case DescriptorKind::general:
      if (v.kind() == Value::Kind::real)
        return general_field(record, v.real(), d.width, d.decimals);
      break;
    case DescriptorKind::text:
      if (v.kind() == Value::Kind::text) return text_field(record, v.text(), d.width);
      break;
    default:
      return;
  }
  record.append(static_cast<std::size_t>(d.width), '*');
}

// Ends the record under construction: an empty record is given one blank.
void end_record(UnitState& unit, std::string& record) {
  if (record.empty()) record.push_back(' ');
  hand_over(unit, record, true);
  record.clear();
}

}  // namespace

void write_formatted(Unit& unit, FormatText format, std::span<const Value> values) {
  UnitState& u = state_of(unit);
  check_output(u);
  std::string& record = u.console->out_record;
  record.clear();

  DescriptorWalk walk(format, values.size());
  for (;;) {
    const WalkStep step = walk.next();
    if (step.what == WalkStep::What::done) break;
    if (step.what == WalkStep::What::reversion) {
      end_record(u, record);
      continue;
    }
    const Descriptor& d = *step.descriptor;
    if (step.what == WalkStep::What::item) {
      append_field(record, d, values[step.item]);
      continue;
    }
    switch (d.kind) {
      case DescriptorKind::literal:
        append_literal(record, d);
        break;
      case DescriptorKind::blanks:
        record.append(static_cast<std::size_t>(d.width), ' ');
        break;
      case DescriptorKind::slash:
        end_record(u, record);
        break;
      default:  // "$" and BN shape nothing on output
        break;
    }
  }
  if (format.ends_open()) {
    hand_over(u, record, false);
    record.clear();
  } else {
    end_record(u, record);
  }
}

}  // namespace console
