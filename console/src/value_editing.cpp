// Editing of integers, reals and texts into fixed-width fields. Reals are
// rounded half away from zero on the exact decimal value of the stored float,
// never showing more than 7 significant digits, as single precision holds.
#include "value_editing.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace console {
namespace {

constexpr int max_significant = 7;  // digits a single-precision value shows
constexpr std::uint32_t limb_base = 1000000000u;

void asterisks(std::string& out, int width) { out.append(static_cast<std::size_t>(width), '*'); }

// Multiplies a little-endian base-10^9 number by factor (factor < 2^30).
void multiply(std::array<std::uint32_t, 16>& limbs, int& used, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (int i = 0; i < used; ++i) {
    std::uint64_t t = std::uint64_t{limbs[i]} * factor + carry;
    limbs[i] = static_cast<std::uint32_t>(t % limb_base);
    carry = t / limb_base;
  }
  while (carry != 0) {
    limbs[used++] = static_cast<std::uint32_t>(carry % limb_base);
    carry /= limb_base;
  }
}

char digit_at(const DecimalDigits& n, int index) {
  return index >= 0 && index < n.count ? n.digits[index] : '0';
}

// Appends sign, integer digits, "." and decimals of a number already rounded
// at the last decimal shown, right-justified in width; asterisks if too wide.
void place_fixed(std::string& out, const DecimalDigits& n, int width, int decimals) {
  const bool negative = n.negative && n.count > 0;
  const int integer_digits = n.count > 0 ? std::max(n.exponent, 0) : 0;
  const int length = (negative ? 1 : 0) + integer_digits + 1 + decimals;
  if (length > width) return asterisks(out, width);
  out.append(static_cast<std::size_t>(width - length), ' ');
  if (negative) out.push_back('-');
  for (int i = 0; i < integer_digits; ++i) out.push_back(digit_at(n, i));
  out.push_back('.');
  // The digit for 10^-k stands at index exponent + k - 1.
  for (int k = 1; k <= decimals; ++k) out.push_back(digit_at(n, n.exponent + k - 1));
}

}  // namespace

DecimalDigits exact_decimal(float value) {
  DecimalDigits n;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  n.negative = (bits >> 31) != 0;
  const int biased = static_cast<int>((bits >> 23) & 0xFFu);
  std::uint32_t mantissa = bits & 0x7FFFFFu;
  int binary_exponent;
  if (biased == 0) {
    if (mantissa == 0) return n;
    binary_exponent = -149;
  } else {
    mantissa |= 0x800000u;
    binary_exponent = biased - 150;
  }
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++binary_exponent;
  }
  // value = mantissa * 2^e; for e < 0 it is mantissa * 5^-e / 10^-e.
  std::array<std::uint32_t, 16> limbs{};
  int used = 1;
  limbs[0] = mantissa;  // below 2^24, one limb
  int decimal_shift = 0;
  if (binary_exponent > 0) {
    int e = binary_exponent;
    for (; e >= 29; e -= 29) multiply(limbs, used, 1u << 29);
    if (e > 0) multiply(limbs, used, 1u << e);
  } else if (binary_exponent < 0) {
    static constexpr std::uint32_t powers_of_5[] = {
        1,     5,      25,      125,     625,      3125,      15625,
        78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};
    int e = -binary_exponent;
    for (; e >= 13; e -= 13) multiply(limbs, used, powers_of_5[13]);
    if (e > 0) multiply(limbs, used, powers_of_5[e]);
    decimal_shift = binary_exponent;
  }
  // Decimal digits, most significant limb first without leading zeros.
  char top[10];
  int top_length = 0;
  for (std::uint32_t t = limbs[used - 1]; t != 0; t /= 10)
    top[top_length++] = static_cast<char>('0' + t % 10);
  int count = 0;
  while (top_length > 0) n.digits[count++] = top[--top_length];
  for (int i = used - 2; i >= 0; --i) {
    std::uint32_t t = limbs[i];
    for (int k = 8; k >= 0; --k) {
      n.digits[count + k] = static_cast<char>('0' + t % 10);
      t /= 10;
    }
    count += 9;
  }
  n.exponent = count + decimal_shift;
  while (count > 0 && n.digits[count - 1] == '0') --count;
  n.count = count;
  return n;
}

void round_digits(DecimalDigits& n, int keep) {
  if (n.count == 0 || keep >= n.count) return;
  if (keep < 0) {  // the first digit lies below the half of the last position kept
    n.count = 0;
    n.exponent = 0;
    return;
  }
  const bool up = n.digits[keep] >= '5';  // at least one half: away from zero
  n.count = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && n.digits[i] == '9') --i;
    if (i < 0) {
      n.digits[0] = '1';
      n.count = 1;
      ++n.exponent;
    } else {
      ++n.digits[i];
      n.count = i + 1;
    }
  }
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
  if (n.count == 0) n.exponent = 0;
}

void integer_field(std::string& out, std::int32_t value, int width) {
  char buffer[12];
  int length = 0;
  std::int64_t v = value;
  const bool negative = v < 0;
  if (negative) v = -v;
  do {
    buffer[length++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  const int needed = length + (negative ? 1 : 0);
  if (needed > width) return asterisks(out, width);
  out.append(static_cast<std::size_t>(width - needed), ' ');
  if (negative) out.push_back('-');
  while (length > 0) out.push_back(buffer[--length]);
}

void fixed_field(std::string& out, float value, int width, int decimals) {
  if (!std::isfinite(value)) return asterisks(out, width);
  DecimalDigits n = exact_decimal(value);
  if (n.count > 0) round_digits(n, std::min(n.exponent + decimals, max_significant));
  place_fixed(out, n, width, decimals);
}

void general_field(std::string& out, float value, int width, int digits) {
  if (!std::isfinite(value)) return asterisks(out, width);
  DecimalDigits n = exact_decimal(value);
  const int exponent = n.count > 0 ? n.exponent : 0;  // judged before rounding
  round_digits(n, std::min(digits, max_significant));
  if (exponent >= 0 && exponent <= digits) {
    // Fixed form: d significant digits as an F field of width w - 4, then four blanks.
    const int decimals = digits - (n.count > 0 ? n.exponent : 0);
    if (decimals < 0 || width < 4) return asterisks(out, width);
    const std::size_t start = out.size();
    place_fixed(out, n, width - 4, decimals);
    if (out[start] == '*') {
      out.resize(start);
      return asterisks(out, width);
    }
    out.append(4, ' ');
    return;
  }
  // Exponent form: [-].d1...dd E+xx (three exponent digits drop the E).
  const bool negative = n.negative && n.count > 0;
  const int shown_exponent = n.count > 0 ? n.exponent : 0;
  const int length = (negative ? 1 : 0) + 1 + digits + 4;
  if (length > width) return asterisks(out, width);
  out.append(static_cast<std::size_t>(width - length), ' ');
  if (negative) out.push_back('-');
  out.push_back('.');
  for (int i = 0; i < digits; ++i) out.push_back(digit_at(n, i));
  const int magnitude = shown_exponent < 0 ? -shown_exponent : shown_exponent;
  const char sign = shown_exponent < 0 ? '-' : '+';
  if (magnitude <= 99) {
    out.push_back('E');
    out.push_back(sign);
  } else {
    out.push_back(sign);
    out.push_back(static_cast<char>('0' + magnitude / 100));
  }
  out.push_back(static_cast<char>('0' + magnitude / 10 % 10));
  out.push_back(static_cast<char>('0' + magnitude % 10));
}

void text_field(std::string& out, std::string_view value, int width) {
  if (width == 0) {
    out.append(value);
    return;
  }
  const auto w = static_cast<std::size_t>(width);
  if (value.size() >= w) {
    out.append(value.substr(0, w));
  } else {
    out.append(w - value.size(), ' ');
    out.append(value);
  }
}

}  // namespace console
