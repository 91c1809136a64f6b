// The kept values of a column: the same exact decimal and the same double as
// the text read, whatever its form, in 8 bytes a value.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kervantis/one_command.h"

namespace kervantis {
namespace {

// A decimal written as its significant digits (no point, no leading or
// trailing zeros) and the power of 10 of the last: the exact value, by
// plain text handling, for comparing two writings of a number.
struct Exact {
  bool negative = false;
  std::string digits;  // empty for 0
  std::int64_t exponent = 0;
  bool operator==(const Exact&) const = default;
};

Exact exact_of(const DecimalNumber& n) {
  Exact e;
  e.negative = n.negative;
  std::string all;
  std::int64_t after_point = 0;
  bool point = false;
  for (char c : n.mantissa) {
    if (c == '.' || c == ',') {
      point = true;
    } else {
      all.push_back(c);
      after_point += point ? 1 : 0;
    }
  }
  e.exponent = n.exponent - after_point;
  while (!all.empty() && all.back() == '0') {
    all.pop_back();
    ++e.exponent;
  }
  const std::size_t first = all.find_first_not_of('0');
  e.digits = first == std::string::npos ? "" : all.substr(first);
  if (e.digits.empty()) e.exponent = 0;
  return e;
}

// Every value added to a column gives back, by at and value, the exact
// decimal and the very double parse_decimal read from its text.
void expect_kept_as_read(const std::vector<std::string>& texts, bool comma_is_point = false) {
  DecimalColumn column;
  std::vector<DecimalNumber> read;
  std::vector<std::string> read_texts;
  for (const std::string& t : texts) {
    DecimalNumber n;
    if (parse_decimal(t, comma_is_point, n) != DecimalStatus::ok) continue;
    column.add(n);
    read.push_back(n);
    read_texts.push_back(t);
  }
  EXPECT_GT(read.size(), texts.size() * 9 / 10);  // a few pass the double range
  ASSERT_EQ(column.size(), read.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    DecimalDigits room;
    const DecimalNumber kept = column.at(i, room);
    const std::string& text = read_texts[i];
    EXPECT_EQ(exact_of(kept), exact_of(read[i])) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(column.value(i)),
              std::bit_cast<std::uint64_t>(read[i].value))
        << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(kept.value), std::bit_cast<std::uint64_t>(read[i].value))
        << text;
  }
}

TEST(DecimalColumn, EdgesOfTheCompactForm) {
  expect_kept_as_read({
      "0",
      "-0",
      "+0.000",
      "-0.0e5",
      "000",
      ".5",
      "5.",
      "-007.2500",
      "1e22",
      "1e23",
      "9007199254740992",     // 2^53: the last mantissa multiplied directly
      "9007199254740993",     // 2^53 + 1: read through the text
      "36028797018963967",    // 2^55 - 1: the largest compact mantissa
      "36028797018963968",    // 2^55: kept apart
      "0.30000000000000004",  // 17 digits
      "123456789012345678901234567890.0123456789",
      "1e127",
      "1e128",
      "1e-127",
      "1e-128",
      "12e-128",
      "4.9e-324",                 // the least subnormal
      "2.4703282292062328e-324",  // just above half of it: rounds up
      "2.4703282292062327e-324",  // just below: 0
      "1e-400",
      "-1e-400",  // below the least double: 0 with its sign
      "1.7976931348623157e308",
      "17976931348623157e292",
      "0.1",
      "-0.1",
      "1e-22",
      "3e-23",
      "  42  ",
      "100000000000000000000000000000",
      "7.000000000000000000000000000001",
  });
  expect_kept_as_read({"1,5", "-0,25", ",5", "10,"}, true);
}

TEST(DecimalColumn, RandomTextsAreKeptAsRead) {
  // Random writings: signs, leading zeros, up to 25 digits on either side of
  // the point, exponents across the double range and beyond.
  std::mt19937_64 random(20270103);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::string> texts;
  for (int k = 0; k < 200000; ++k) {
    std::string t;
    const int sign = below(3);
    if (sign == 1) t += '-';
    if (sign == 2) t += '+';
    t.append(static_cast<std::size_t>(below(3) == 0 ? below(4) : 0), '0');
    const int whole = below(4) == 0 ? below(26) : below(8);
    for (int i = 0; i < whole; ++i) t += static_cast<char>('0' + below(10));
    if (below(2) == 0) {
      t += '.';
      const int fraction = below(4) == 0 ? below(26) : below(8);
      for (int i = 0; i < fraction; ++i)
        t += static_cast<char>(below(5) == 0 ? '0' : '0' + below(10));
    }
    if (t.find_first_of("0123456789") == std::string::npos) t += static_cast<char>('0' + below(10));
    if (below(3) == 0) {
      t += below(2) == 0 ? 'e' : 'E';
      t += std::to_string(below(4) == 0 ? below(701) - 350 : below(61) - 30);
    }
    texts.push_back(t);
  }
  expect_kept_as_read(texts);
}

TEST(DecimalColumn, EightBytesAValue) {
  DecimalColumn column;
  DecimalNumber n;
  const int count = 1'000'000;
  for (int i = 0; i < count; ++i) {
    const std::string t = std::to_string(i % 9973) + "." + std::to_string(i % 1000);
    ASSERT_EQ(parse_decimal(t, false, n), DecimalStatus::ok);
    column.add(n);
  }
  EXPECT_EQ(column.bytes(), std::uint64_t{8} * count);
  // Held: those and the rest of the last block of 64 KiB, a few pointers.
  EXPECT_LE(column.held_bytes(), std::uint64_t{8} * count + 65536 + 4096);
  // A long mantissa is kept apart with its digits.
  ASSERT_EQ(parse_decimal("1234567890123456789012345", false, n), DecimalStatus::ok);
  column.add(n);
  EXPECT_GT(column.bytes(), std::uint64_t{8} * (count + 1) + 24);
}

}  // namespace
}  // namespace kervantis
