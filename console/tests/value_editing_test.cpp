// The fields of I, F, G and A editing, including the rounding of reals half
// away from zero on the exact decimal value of the stored float.
#include "value_editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace console {
namespace {

// The field is compared in full, so its leading blanks count as much as its digits.
struct IntegerCase {
  std::int32_t value;
  int width;
  const char* field;
};

// The sign needs a column of its own: -100 takes four and overflows I3, and the smallest 32-bit
// integer fits I11 but not I10. A number that does not fit is never cut; asterisks fill the whole
// width.
TEST(ConsoleIntegerField, RightJustifiedOrAsterisks) {
  const IntegerCase cases[] = {
      {10, 3, " 10"},
      {-5, 3, " -5"},
      {1000, 3, "***"},
      {-100, 3, "***"},
      {12345, 15, "          12345"},
      {0, 1, "0"},
      {-1, 1, "*"},
      {std::numeric_limits<std::int32_t>::min(), 11, "-2147483648"},
      {std::numeric_limits<std::int32_t>::min(), 10, "**********"},
  };
  for (const auto& c : cases) {
    std::string out;
    integer_field(out, c.value, c.width);
    EXPECT_EQ(out, c.field) << c.value << " in I" << c.width;
  }
}

// The kind chooses the function under test: F goes to fixed_field and G to general_field.
struct RealCase {
  char kind;  // 'F' or 'G'
  float value;
  int width;
  int decimals;
  const char* field;
};

void check(const RealCase& c) {
  std::string out;
  if (c.kind == 'F') {
    fixed_field(out, c.value, c.width, c.decimals);
  } else {
    general_field(out, c.value, c.width, c.decimals);
  }
  EXPECT_EQ(out, c.field) << c.kind << c.width << "." << c.decimals << " of " << c.value;
  // The width must hold for every value, also when the field is filled with asterisks.
  EXPECT_EQ(out.size(), static_cast<std::size_t>(c.width));
}

// The zero before the point is left out, and a value rounded to zero loses its minus sign. In
// G11.4 a value such as 2.345 gets four significant digits in the first 7 columns and four blanks
// where an exponent would stand. 0.05 and 12345.6 lie outside that range and take the exponent
// form, .5000E-01 and .1235E+05.
TEST(ConsoleRealField, EditingTable) {
  const RealCase cases[] = {
      {'F', 0.0312f, 7, 4, "  .0312"},
      {'F', 0.5f, 7, 4, "  .5000"},
      {'F', -0.5f, 7, 4, " -.5000"},
      {'F', 0.0f, 7, 4, "  .0000"},
      {'F', -0.00001f, 7, 4, "  .0000"},
      {'F', 1.0f, 7, 4, " 1.0000"},
      {'F', 0.99996f, 7, 4, " 1.0000"},
      {'F', 12.34567f, 7, 4, "12.3457"},
      {'F', 123.4f, 7, 4, "*******"},
      {'F', 0.05f, 5, 3, " .050"},
      {'F', 5.0f, 4, 1, " 5.0"},
      {'F', 3.0f, 8, 3, "   3.000"},
      {'G', 2.345f, 11, 4, "  2.345    "},
      {'G', -2.345f, 11, 4, " -2.345    "},
      {'G', 1.0f, 11, 4, "  1.000    "},
      {'G', 10.0f, 11, 4, "  10.00    "},
      {'G', 1234.5f, 11, 4, "  1235.    "},
      {'G', 0.1f, 11, 4, "  .1000    "},
      {'G', 0.0f, 11, 4, "  .0000    "},
      {'G', 0.05f, 11, 4, "  .5000E-01"},
      {'G', -0.05f, 11, 4, " -.5000E-01"},
      {'G', 12345.6f, 11, 4, "  .1235E+05"},
      {'G', 9999.5f, 11, 4, "***********"},
      {'G', 3.14159f, 12, 5, "  3.1416    "},
      {'G', 0.001234f, 12, 5, "  .12340E-02"},
  };
  for (const auto& c : cases) check(c);
}

// Halves of exactly representable values round away from zero (the C
// library's conversions round these to even); at most 7 significant digits
// are shown; a carry can move a G value into another form or out of its field.
TEST(ConsoleRealField, RoundingAndSignificantDigits) {
  // Two roundings meet here. In F5.2 the exact half 0.125 becomes .13, where rounding to even
  // would give .12. In F12.1 the float 123456792 is cut to 7 significant digits, 1234568, and
  // filled with zeros to 123456800.0.
  const RealCase cases[] = {
      {'F', 0.125f, 5, 2, "  .13"},
      {'F', -0.125f, 5, 2, " -.13"},
      {'F', 2.5f, 4, 0, "  3."},
      {'F', 0.3125f, 6, 3, "  .313"},
      {'F', 0.375f, 5, 2, "  .38"},
      {'F', -0.00005f, 7, 4, "  .0000"},  // stored as -4.99999987e-5, below the half
      {'F', -0.0009765625f, 7, 4, " -.0010"},
      {'F', 0.00004f, 7, 4, "  .0000"},
      {'F', -0.0f, 4, 1, "  .0"},
      {'F', 9.99996f, 7, 4, "10.0000"},
      {'F', 123456789.0f, 12, 1, " 123456800.0"},  // the float is 123456792
      {'F', 1.1f, 12, 9, " 1.100000000"},          // the float is 1.10000002384...
      {'F', 0.1f, 12, 10, " .1000000000"},
      {'F', 16777215.0f, 11, 1, " 16777220.0"},
      {'F', 1e-30f, 7, 4, "  .0000"},
      {'F', 3e38f, 7, 1, "*******"},
      {'G', 9.99996f, 11, 4, "  10.00    "},
      {'G', 99.996f, 11, 4, "  100.0    "},
      {'G', 0.099996f, 11, 4, "  .1000E+00"},  // below 0.1 before rounding
      {'G', 1e-20f, 11, 4, "  .1000E-19"},
      {'G', -3.0e38f, 11, 4, " -.3000E+39"},
      {'G', 1.4e-45f, 11, 4, "  .1401E-44"},  // the smallest float
      {'G', 0.1f, 6, 4, "******"},            // ".1000" needs 5 of the w - 4 = 2
      {'G', -12345.6f, 9, 4, "*********"},
  };
  for (const auto& c : cases) check(c);
}

// These values have no digits to show, so the field is all asterisks, and the sign of negative
// infinity is not shown either.
TEST(ConsoleRealField, NotANumberAndInfinityAreAsterisks) {
  for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    std::string f, g;
    fixed_field(f, v, 7, 4);
    general_field(g, v, 11, 4);
    EXPECT_EQ(f, "*******");
    EXPECT_EQ(g, "***********");
  }
}

// The digits are read as a fraction behind a leading point and scaled by the exponent: "12345"
// with 4 is .12345 times 10 to the 4th, or 1234.5. For 0.05 the exponent is -1, because the first
// digit stands in the second decimal place.
TEST(ConsoleExactDecimal, ExpansionOfTheStoredFloat) {
  struct Case {
    float value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {0.1f, "100000001490116119384765625", 0},
      {0.05f, "500000007450580596923828125", -1},
      {1234.5f, "12345", 4},
      {16777216.0f, "16777216", 8},
      {1.0e10f, "1", 11},  // kept without trailing zeros
      {1.4e-45f,
       "1401298464324817070923729583289916131280261941876515771757068283889791082685860601486638188"
       "36212"
       "158203125",
       -44},
  };
  for (const auto& c : cases) {
    const DecimalDigits d = exact_decimal(c.value);
    // Only the first count entries of the array belong to the number, so the string is built with
    // that length.
    EXPECT_EQ(std::string(d.digits.data(), static_cast<std::size_t>(d.count)), c.digits) << c.value;
    EXPECT_EQ(d.exponent, c.exponent) << c.value;
  }
  // Zero has no digits at all, so code that uses the result must not count on a first digit.
  EXPECT_EQ(exact_decimal(0.0f).count, 0);
  EXPECT_TRUE(exact_decimal(-2.0f).negative);
}

// Short text is moved to the right of its field, and text that is too long keeps its leftmost
// characters. Width 0 stands for the text's own length, as for an A without a number, so "as wide"
// comes out whole.
TEST(ConsoleTextField, PaddedOnTheLeftOrCut) {
  struct Case {
    const char* text;
    int width;
    const char* field;
  };
  const Case cases[] = {
      {"abc", 5, "  abc"},       {"abcdefg", 3, "abc"}, {"fifteen chars..", 15, "fifteen chars.."},
      {"as wide", 0, "as wide"}, {"", 2, "  "},
  };
  for (const auto& c : cases) {
    std::string out;
    text_field(out, c.text, c.width);
    EXPECT_EQ(out, c.field);
  }
}

}  // namespace
}  // namespace console
