// Formatted reading: characters and fixed fields of a record under a
// FormatText, blanks in numeric fields ignored (BN).
#include <algorithm>
#include <array>
#include <string>

#include "reading.h"

namespace console {
namespace {

// --- fixed fields -----------------------------------------------------------

// The characters of a field of width w from pos; reading past the end gives
// blanks; for a numeric field a comma ends it early.
std::string_view take_field(const std::string& line, std::size_t& pos, int width, bool numeric,
                            std::array<char, 64>& padded) {
  const auto w = static_cast<std::size_t>(width);
  std::size_t available = pos < line.size() ? std::min(w, line.size() - pos) : 0;
  if (numeric) {
    const std::size_t comma =
        std::string_view(line).substr(std::min(pos, line.size()), available).find(',');
    if (comma != std::string_view::npos) {
      std::string_view field(line.data() + pos, comma);
      pos += comma + 1;
      return field;
    }
    // Blanks carry no meaning in a numeric field (BN), so the missing part
    // beyond the line's end needs no padding.
    std::string_view field(line.data() + std::min(pos, line.size()), available);
    pos += w;
    return field;
  }
  if (available == w || w > padded.size()) {
    std::string_view field(line.data() + std::min(pos, line.size()), available);
    pos += w;
    return field;
  }
  for (std::size_t i = 0; i < w; ++i) padded[i] = i < available ? line[pos + i] : ' ';
  pos += w;
  return {padded.data(), w};
}

// A numeric field with blanks removed (BN).
std::string_view without_blanks(std::string_view field, std::array<char, 64>& buffer,
                                std::string& spill) {
  std::size_t n = 0;
  for (char c : field) n += c != ' ';
  char* out = buffer.data();
  if (n > buffer.size()) {
    spill.resize(n);
    out = spill.data();
  }
  std::size_t k = 0;
  for (char c : field) {
    if (c != ' ') out[k++] = c;
  }
  return {out, n};
}

// A real field with no digits at all (nothing, a sign, a point, or a sign and
// a point) reads as 0; anything longer must be a number.
bool no_digits_real(std::string_view field) {
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  return field.empty() || field == ".";
}

Outcome field_read(const Descriptor& d, const ReadItem& item, const std::string& line,
                   std::size_t& pos) {
  std::array<char, 64> padded{};
  if (d.kind == DescriptorKind::text) {
    if (item.kind() != ReadItem::Kind::text) return failed(ErrorKind::data_format);
    const int width = d.width == 0 ? static_cast<int>(item.text().size()) : d.width;
    std::string_view field = take_field(line, pos, width, false, padded);
    // A field wider than the variable gives its rightmost characters.
    if (field.size() > item.text().size()) field = field.substr(field.size() - item.text().size());
    assign_text(item, field);
    return ok_outcome;
  }
  std::string spill;
  std::array<char, 64> packed{};
  const std::string_view field =
      without_blanks(take_field(line, pos, d.width, true, padded), packed, spill);
  if (d.kind == DescriptorKind::integer) {
    if (item.kind() != ReadItem::Kind::integer) return failed(ErrorKind::data_format);
    std::int32_t v = 0;
    const bool empty = field.empty() || field == "+" || field == "-";  // no digits at all: 0
    if (!empty && !parse_integer(field, v)) return failed(ErrorKind::data_format);
    item.integer() = v;
    return ok_outcome;
  }
  if (d.kind == DescriptorKind::fixed || d.kind == DescriptorKind::general) {
    if (item.kind() != ReadItem::Kind::real) return failed(ErrorKind::data_format);
    float v = 0.0f;
    if (!no_digits_real(field) && !parse_real(field, v, false, d.decimals)) {
      return failed(ErrorKind::data_format);
    }
    item.real() = v;
    return ok_outcome;
  }
  return failed(ErrorKind::data_format);
}

Outcome formatted_read(UnitState& unit, FormatText format, std::span<const ReadItem> items) {
  if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
  const std::string& line = unit.record;
  std::size_t pos = 0;
  DescriptorWalk walk(format, items.size());
  for (;;) {
    const WalkStep step = walk.next();
    switch (step.what) {
      case WalkStep::What::done:
        return ok_outcome;
      case WalkStep::What::reversion:  // the next record for the variables left
        if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
        pos = 0;
        break;
      case WalkStep::What::item:
        if (Outcome o = field_read(*step.descriptor, items[step.item], line, pos);
            o.what != Outcome::What::ok) {
          return o;
        }
        break;
      case WalkStep::What::descriptor:
        if (step.descriptor->kind == DescriptorKind::blanks) {
          pos += static_cast<std::size_t>(step.descriptor->width);
        } else if (step.descriptor->kind == DescriptorKind::slash) {
          if (Outcome o = fetch_outcome(next_record(unit)); o.what != Outcome::What::ok) return o;
          pos = 0;
        }
        break;  // literals, $ and BN take nothing on input
    }
  }
}

}  // namespace

ReadStatus read_formatted(Unit& unit, FormatText format, Recovery recovery,
                          std::span<const ReadItem> items) {
  UnitState& u = state_of(unit);
  check_input(u);
  const bool was_ended = ended_before(u);
  return settle(unit, recovery, formatted_read(u, format, items), was_ended);
}

}  // namespace console
