// scaled_difference: the whole number the exact tests count for a case: the
// exact decimal difference of two texts times 10^k, rounded half away from
// 0, worked digit by digit on the texts so that no rounding to binary comes
// first (71.0 - 70.99515151515152 at power 4 is 48.48..., so 48).
#include <algorithm>

#include "kervantis/one_command.h"
#include "one_command/decimal_digits.h"

namespace kervantis {
namespace {

// |a| against |b|: -1, 0 or 1, from the highest position down.
int compare_magnitudes(const Digits& a, const Digits& b, std::int64_t low, std::int64_t high) {
  for (std::int64_t q = high; q >= low; --q) {
    const int d = a.at(q) - b.at(q);
    if (d != 0) return d < 0 ? -1 : 1;
  }
  return 0;
}

}  // namespace

std::int64_t scaled_difference(const DecimalNumber& a, const DecimalNumber& b, std::int32_t k) {
  const Digits da(a);
  const Digits db(b);
  const auto la = da.lowest();
  const auto lb = db.lowest();
  if (!la && !lb) return 0;
  // The positions of the digits that are not 0 in either.
  std::int64_t low = la ? *la : *lb;
  std::int64_t high = la ? da.highest() : db.highest();
  if (la && lb) {
    low = std::min(*la, *lb);
    high = std::max(da.highest(), db.highest());
  }

  // a - b = +-(|big| + |small|) for opposite signs, else +-(|big| - |small|).
  const bool subtract = a.negative == b.negative;
  const Digits* big = &da;
  const Digits* small = &db;
  bool negative = a.negative;
  if (subtract) {
    const int order = compare_magnitudes(da, db, low, high);
    if (order == 0) return 0;
    if (order < 0) {
      std::swap(big, small);
      negative = !a.negative;
    }
  }

  // The digits of the magnitude from the lowest position up: those below
  // position -k - 1 only carry, the one there rounds, those from -k on make
  // the whole number.
  std::int64_t whole = 0;
  std::int64_t unit = 1;  // 10^(q + k) while it fits
  bool past_limit = false;
  int rounding_digit = 0;
  int carry = 0;
  const std::int64_t units = -static_cast<std::int64_t>(k);  // the position of 10^-k
  for (std::int64_t q = std::min(low, units); q <= high + 1; ++q) {
    int d = subtract ? big->at(q) - small->at(q) - carry : big->at(q) + small->at(q) + carry;
    carry = 0;
    if (d < 0) {
      d += 10;
      carry = 1;
    } else if (d >= 10) {
      d -= 10;
      carry = 1;
    }
    if (q == units - 1) rounding_digit = d;
    if (q < units) continue;
    if (d != 0) {
      if (unit == 0 || d > (whole_limit - whole) / unit) {
        past_limit = true;
      } else {
        whole += d * unit;
      }
    }
    unit = unit <= whole_limit / 10 ? unit * 10 : 0;
  }
  if (rounding_digit >= 5 && whole < whole_limit) ++whole;
  if (past_limit) whole = whole_limit;
  return negative ? -whole : whole;
}

}  // namespace kervantis
