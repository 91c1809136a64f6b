// The figures a dialogue's fixed-width field hides, for the one-command
// modes' text output: a field in the edit notation (Iw, Fw.d, Ew.d, Gw.d),
// what it shows of a value (the figure, only zeros, or asterisks), and the
// line that gives a hidden figure to 4 significant digits.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace onecommand {

enum class FieldKind : std::uint8_t { integer, fixed, exponent, general };

// One field of the edit notation: Iw (decimals 0), Fw.d, Ew.d or Gw.d.
struct EditField {
  FieldKind kind = FieldKind::fixed;
  int width = 1;
  int decimals = 0;
};

// A field from its descriptor as the format texts write it: "I3", "F7.5",
// "E12.4", "G11.4". A text that is none of these throws std::invalid_argument
// (at compile time where the field is a constant).
constexpr EditField edit_field(std::string_view descriptor) {
  const auto number = [&descriptor](std::size_t& at) {
    int n = 0;
    const std::size_t start = at;
    for (; at < descriptor.size() && descriptor[at] >= '0' && descriptor[at] <= '9'; ++at) {
      n = 10 * n + (descriptor[at] - '0');
      if (n > 999) throw std::invalid_argument("a field wider than 999");
    }
    if (at == start) throw std::invalid_argument("a field without its width or decimals");
    return n;
  };
  if (descriptor.empty()) throw std::invalid_argument("an empty field");
  EditField field;
  switch (descriptor[0]) {
    case 'I':
      field.kind = FieldKind::integer;
      break;
    case 'F':
      field.kind = FieldKind::fixed;
      break;
    case 'E':
      field.kind = FieldKind::exponent;
      break;
    case 'G':
      field.kind = FieldKind::general;
      break;
    default:
      throw std::invalid_argument("a field that is not I, F, E or G");
  }
  std::size_t at = 1;
  field.width = number(at);
  if (field.kind != FieldKind::integer) {
    if (at >= descriptor.size() || descriptor[at] != '.') {
      throw std::invalid_argument("a real field without its decimals");
    }
    ++at;
    field.decimals = number(at);
  }
  if (at != descriptor.size() || field.width < 1) throw std::invalid_argument("not a field");
  return field;
}

// What a field shows of a value.
enum class FieldShows : std::uint8_t {
  figure,     // the figure, rounded to the field's digits
  zeros,      // only zero digits, for a value that is not 0
  asterisks,  // the value does not fit, or is not finite
};

// What the field shows of value, edited as the dialogues' console edits it:
// the exact decimal value rounded half away from zero, at most 7 significant
// digits kept (single precision's), a minus sign only before a digit that is
// not 0, no leading 0 before the point; Iw takes the value as a whole number;
// Ew.d and the exponent form of Gw.d write [-].d1...dd E+xx (+xxx without
// the E); Gw.d takes the fixed form Fw-4 with 4 blanks for 0.1 <= |value| <
// 10^d. Give the value the field is written from (for a line written in
// single precision, single_field_shows).
FieldShows field_shows(double value, EditField field);

// What the field shows of a figure written in single precision, as the
// dialogues' lines are: field_shows of the float nearest the figure, except
// that a figure that is not 0 but rounds to a float 0 shows only zeros (a
// figure beyond the float range is infinity: asterisks). Iw fields take
// whole numbers, not floats: give them to field_shows.
FieldShows single_field_shows(double figure, EditField field);

// True when the field shows value as only zeros or as asterisks.
inline bool field_hides(double value, EditField field) {
  return field_shows(value, field) != FieldShows::figure;
}

// A figure to 4 significant digits, as C's %.3e writes it: "1.862e-09",
// "-2.500e+07", "inf", "nan".
std::string four_digits(double value);

// The line that gives a hidden figure in full: "P-value 1.862e-09".
std::string hidden_figure_line(std::string_view name, double value);

}  // namespace onecommand
