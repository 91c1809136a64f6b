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
// (a programming slip) shows as asterisks rather than as a wrong figure.
void append_field(std::string& record, const Descriptor& d, const Value& v) {
  switch (d.kind) {
    case DescriptorKind::integer:
      if (v.kind() == Value::Kind::integer) return integer_field(record, v.integer(), d.width);
      break;
    case DescriptorKind::fixed:
      if (v.kind() == Value::Kind::real) return fixed_field(record, v.real(), d.width, d.decimals);
      break;
    case DescriptorKind::general:
      if (v.kind() == Value::Kind::real) return general_field(record, v.real(), d.width, d.decimals);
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
void end_record(Unit& unit, std::string& record) {
  if (record.empty()) record.push_back(' ');
  UnitAccess::hand_over(unit, record, true);
  record.clear();
}

}  // namespace

void write_formatted(Unit& unit, const FormatText& format, std::span<const Value> values) {
  UnitAccess::check_output(unit);
  std::string& record = UnitAccess::out_record(unit);
  record.clear();

  GroupRepeats groups;
  std::size_t next = 0;          // the next value
  bool took_value = false;       // since the start or the last reversion
  const int count = format.size();
  int i = 0;
  for (;;) {
    if (i >= count) {
      // The final ")": with values left, end the record and revert.
      if (next >= values.size() || !took_value) break;
      end_record(unit, record);
      groups.reset();
      i = GroupRepeats::reversion_index(format);
      took_value = false;
      continue;
    }
    const Descriptor& d = format[i];
    switch (d.kind) {
      case DescriptorKind::literal:
        append_literal(record, d);
        break;
      case DescriptorKind::blanks:
        record.append(static_cast<std::size_t>(d.width), ' ');
        break;
      case DescriptorKind::slash:
        end_record(unit, record);
        break;
      case DescriptorKind::colon:
        if (next >= values.size()) goto finished;
        break;
      case DescriptorKind::dollar:
      case DescriptorKind::blank_null:
        break;
      case DescriptorKind::integer:
      case DescriptorKind::fixed:
      case DescriptorKind::general:
      case DescriptorKind::text:
        for (int r = 0; r < d.repeat; ++r) {
          if (next >= values.size()) goto finished;
          append_field(record, d, values[next++]);
          took_value = true;
        }
        break;
      case DescriptorKind::group_open:
        groups.enter(i, d.repeat);
        break;
      case DescriptorKind::group_close:
        if (const int back = groups.leave(); back >= 0) {
          i = back;
          continue;
        }
        break;
    }
    ++i;
  }
finished:
  if (format.ends_open()) {
    UnitAccess::hand_over(unit, record, false);
    record.clear();
  } else {
    end_record(unit, record);
  }
}

}  // namespace console
