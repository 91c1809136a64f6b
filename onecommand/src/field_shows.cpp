// field_shows: what a fixed-width field of the edit notation shows of a
// value (the figure, only zeros, or asterisks), found from the exact decimal
// digits the console's editing rounds, without writing the field.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "onecommand/hidden_figures.h"

namespace onecommand {

namespace {

constexpr int max_significant = 7;  // digits a single-precision field shows

// |value| (finite, not 0) = 0.d1 d2 ... x 10^exponent, its first digits exact.
struct LeadingDigits {
  char digits[max_significant + 1] = {};
  int exponent = 0;
};

LeadingDigits leading_digits(double value) {
  // A double's exact decimal expansion has at most 767 significant digits, so
  // 771 of them are the exact value, with no rounding in the digits kept.
  char text[800];
  const auto result =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 770);
  LeadingDigits n;
  n.digits[0] = text[0];
  for (int k = 1; k <= max_significant; ++k) n.digits[k] = text[k + 1];
  const char* e = std::find(text, result.ptr, 'e') + 1;
  const bool negative_exponent = *e == '-';
  int magnitude = 0;
  for (const char* p = e + 1; p < result.ptr; ++p) magnitude = 10 * magnitude + (*p - '0');
  n.exponent = (negative_exponent ? -magnitude : magnitude) + 1;
  return n;
}

// The decimal exponent after keeping keep digits, rounded half away from zero
// (keep <= 0 keeps none, or a single 1 one place up); zero when nothing is
// left.
struct Rounded {
  bool zero = false;
  int exponent = 0;
};

Rounded round_to(const LeadingDigits& n, int keep) {
  if (keep < 0) return {true, 0};
  const bool up = n.digits[keep] >= '5';
  if (keep == 0) return {!up, up ? n.exponent + 1 : 0};
  const bool carry = up && std::all_of(n.digits, n.digits + keep, [](char c) { return c == '9'; });
  return {false, carry ? n.exponent + 1 : n.exponent};
}

FieldShows fits(int length, int width, bool zeros) {
  if (length > width) return FieldShows::asterisks;
  return zeros ? FieldShows::zeros : FieldShows::figure;
}

// Fw.d: [-]integer digits . d decimals.
FieldShows fixed_shows(double value, int width, int decimals) {
  if (value == 0.0) return fits(1 + decimals, width, false);
  const LeadingDigits n = leading_digits(value);
  const Rounded r = round_to(n, std::min(n.exponent + decimals, max_significant));
  const int sign = value < 0.0 && !r.zero ? 1 : 0;
  const int integer_digits = r.zero ? 0 : std::max(r.exponent, 0);
  return fits(sign + integer_digits + 1 + decimals, width, r.zero);
}

// [-].d1...dd E+xx: a double's exponent never needs more than three digits.
FieldShows exponent_shows(double value, int width, int digits) {
  return fits((value < 0.0 ? 1 : 0) + 1 + digits + 4, width, false);
}

// Gw.d: the fixed form (d significant digits in Fw-4, then 4 blanks) for an
// exponent from 0 to d before rounding, the exponent form otherwise.
FieldShows general_shows(double value, int width, int digits) {
  int exponent = 0;
  Rounded r;
  if (value != 0.0) {
    const LeadingDigits n = leading_digits(value);
    exponent = n.exponent;
    r = round_to(n, std::min(digits, max_significant));
  }
  if (exponent < 0 || exponent > digits) return exponent_shows(value, width, digits);
  const int decimals = digits - r.exponent;
  if (decimals < 0 || width < 4) return FieldShows::asterisks;
  return fits((value < 0.0 ? 1 : 0) + r.exponent + 1 + decimals, width - 4, false);
}

// Iw: [-]digits of the whole number.
FieldShows integer_shows(double value, int width) {
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, std::trunc(std::fabs(value)),
                                    std::chars_format::fixed, 0);
  const int digits = static_cast<int>(result.ptr - text);
  return fits(digits + (value <= -1.0 ? 1 : 0), width, false);
}

}  // namespace

FieldShows field_shows(double value, EditField field) {
  if (!std::isfinite(value)) return FieldShows::asterisks;
  switch (field.kind) {
    case FieldKind::integer:
      return integer_shows(value, field.width);
    case FieldKind::fixed:
      return fixed_shows(value, field.width, field.decimals);
    case FieldKind::exponent:
      return exponent_shows(value, field.width, field.decimals);
    case FieldKind::general:
      break;
  }
  return general_shows(value, field.width, field.decimals);
}

}  // namespace onecommand
