// List reading: free-form values separated by blanks or commas, with null
// values, repeat counts and the slash, over as many records as the list needs.
#include <algorithm>

#include "reading.h"

namespace console {
namespace {

// One free-form value into one variable.
bool assign_list_value(const ReadItem& item, std::string_view text) {
  switch (item.kind()) {
    case ReadItem::Kind::integer: {
      std::int32_t v = 0;
      if (!parse_integer(text, v)) return false;
      item.integer() = v;
      return true;
    }
    case ReadItem::Kind::real: {
      float v = 0.0f;
      if (!parse_real(text, v, true, 0)) return false;
      item.real() = v;
      return true;
    }
    case ReadItem::Kind::text:
      assign_text(item, text);
      return true;
  }
  return false;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

// The free-form read of count variables; item_at(i) names variable i, so a
// long list is taken one variable at a time.
template <class ItemAt>
Outcome list_read(UnitState& unit, std::size_t count, ItemAt item_at) {
  if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
  const std::string& line = unit.record;
  std::size_t pos = 0;
  std::size_t next = 0;
  bool after_comma = true;  // a comma here gives a null value
  while (next < count) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    if (pos >= line.size()) {  // the end of a line separates; the values go on below
      if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
      pos = 0;
      continue;
    }
    const char c = line[pos];
    if (c == ',') {
      if (after_comma) ++next;  // null: the variable keeps its value
      after_comma = true;
      ++pos;
      continue;
    }
    if (c == '/') return ok_outcome;
    std::size_t end = pos;
    while (end < line.size() && !ends_value(line[end])) ++end;
    std::string_view token(line.data() + pos, end - pos);
    pos = end;
    after_comma = false;
    const std::size_t star = token.find('*');
    std::size_t repeat = 1;
    if (star != std::string_view::npos) {
      const std::string_view times = token.substr(0, star);
      std::int32_t r = 0;
      if (times.empty() || times.front() == '+' || times.front() == '-' ||
          !parse_integer(times, r) || r < 1) {
        return failed(ErrorKind::list_directed);
      }
      repeat = static_cast<std::size_t>(r);
      token = token.substr(star + 1);
      if (token.empty()) {  // r* : r null values
        next += std::min(repeat, count - next);
        continue;
      }
    }
    for (std::size_t k = 0; k < repeat && next < count; ++k) {
      if (!assign_list_value(item_at(next), token)) return failed(ErrorKind::data_format);
      ++next;
    }
  }
  return ok_outcome;  // values after the last variable are dropped
}

}  // namespace

ReadStatus read_list(Unit& unit, Recovery recovery, std::span<const ReadItem> items) {
  UnitState& u = state_of(unit);
  check_input(u);
  const bool was_ended = ended_before(u);
  const auto item_at = [items](std::size_t i) -> const ReadItem& { return items[i]; };
  return settle(unit, recovery, list_read(u, items.size(), item_at), was_ended);
}

ReadStatus read_list(Unit& unit, Recovery recovery, std::size_t count,
                     const std::function<ReadItem(std::size_t)>& item_at) {
  UnitState& u = state_of(unit);
  check_input(u);
  const bool was_ended = ended_before(u);
  return settle(unit, recovery, list_read(u, count, item_at), was_ended);
}

}  // namespace console
