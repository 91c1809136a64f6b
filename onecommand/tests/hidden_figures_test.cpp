// The fields of the edit notation that hide a figure (only zeros for a value
// that is not 0, or asterisks), and the line that gives it in full. Each
// expected field was written out by hand from the edit notation's rules.
#include "onecommand/hidden_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace onecommand {
namespace {

TEST(HiddenFigures, FieldsFromTheirDescriptors) {
  static_assert(edit_field("F7.5").kind == FieldKind::fixed);  // usable as a constant
  const struct {
    const char* text;
    FieldKind kind;
    int width;
    int decimals;
  } fields[] = {{"I3", FieldKind::integer, 3, 0},
                {"F7.5", FieldKind::fixed, 7, 5},
                {"E12.4", FieldKind::exponent, 12, 4},
                {"G11.4", FieldKind::general, 11, 4},
                {"F4.0", FieldKind::fixed, 4, 0}};
  for (const auto& f : fields) {
    const EditField field = edit_field(f.text);
    EXPECT_EQ(field.kind, f.kind) << f.text;
    EXPECT_EQ(field.width, f.width) << f.text;
    EXPECT_EQ(field.decimals, f.decimals) << f.text;
  }
  for (const char* bad : {"", "A10", "F7", "F.5", "F7.", "I3.2", "G11.4x", "I0", "F1000.2"}) {
    EXPECT_THROW(edit_field(bad), std::invalid_argument) << bad;
  }
}

TEST(HiddenFigures, WhatEachKindOfFieldShows) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const auto z = FieldShows::zeros;
  const auto a = FieldShows::asterisks;
  const auto f = FieldShows::figure;
  const struct {
    const char* field;
    double value;
    FieldShows shows;
    const char* written;  // the field as the edit notation writes it
  } cases[] = {
      // Fw.d: zeros below half a unit of the last decimal, asterisks beyond w.
      {"F7.5", 1.862e-9, z, " .00000"},
      {"F7.5", 4.9e-6, z, " .00000"},
      {"F7.5", -1e-7, z, " .00000"},                     // no minus before zeros
      {"F7.5", 5e-6, f, " .00001"},                      // the double 5e-6 lies just above the half
      {"F7.5", static_cast<float>(5e-6), z, " .00000"},  // the float just below it
      {"F7.5", 0.0, f, " .00000"},                       // a true 0 is shown truly
      {"F7.5", 1.0, f, "1.00000"},
      {"F7.5", -1.0, a, "*******"},  // the sign needs an eighth place
      {"F7.5", 9.999994, f, "9.99999"},
      {"F7.5", 9.999996, a, "*******"},  // rounds up to 10.00000
      {"F4.1", 0.04, z, "  .0"},
      {"F4.1", 0.05, f, "  .1"},   // half away from zero (0.05 is a shade above)
      {"F4.1", 99.95, a, "****"},  // 100.0
      {"F8.3", 12345.6785, a, "********"},
      {"F8.3", -1234.5, a, "********"},
      {"F8.3", 1234.5, f, "1234.500"},
      {"F9.1", 9999999.4, f, "9999999.0"},  // 7 significant digits at most
      {"F9.1", 9999999.6, a, "*********"},  // 10000000.0 with 7 digits kept
      {"F7.5", inf, a, "*******"},
      {"F7.5", std::nan(""), a, "*******"},
      // Iw: asterisks only, beyond w.
      {"I3", 999.0, f, "999"},
      {"I3", 1000.0, a, "***"},
      {"I3", -99.0, f, "-99"},
      {"I3", -100.0, a, "***"},
      {"I1", 0.0, f, "0"},
      {"I11", 4.0e15, a, "***********"},
      // Ew.d: [-].d...dE+xx, hidden only when too narrow.
      {"E10.3", 1.5e-300, f, " .150-299"},
      {"E8.3", 2.5, f, ".250E+01"},
      {"E8.3", -2.5, a, "********"},
      {"E9.3", -2.5, f, "-.250E+01"},
      {"E8.3", 0.0, f, ".000E+00"},
      // Gw.d: fixed form from .1 to 10^d, exponent form elsewhere.
      {"G11.4", 1.862e-9, f, " .1862E-08"},
      {"G11.4", -1.234e-5, f, "-.1234E-04"},
      {"G11.4", 1e30, f, " .1000E+31"},
      {"G11.4", 9999.4, f, "  9999.    "},
      {"G11.4", 9999.5, a, "***********"},  // rounds to 10000: no place for it
      {"G11.4", 0.0, f, "  .0000    "},
      {"G8.4", 1.5e-5, a, "********"},
      {"G12.5", inf, a, "************"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(field_shows(c.value, edit_field(c.field)), c.shows)
        << c.field << " of " << c.value << ", written '" << c.written << "'";
    EXPECT_EQ(field_hides(c.value, edit_field(c.field)), c.shows != FieldShows::figure);
  }
}

TEST(HiddenFigures, FiguresWrittenInSinglePrecision) {
  const struct {
    const char* field;
    double figure;
    FieldShows shows;
  } cases[] = {
      {"F5.3", 4.8e-206, FieldShows::zeros},  // a float 0, but not a 0
      {"G12.5", 4.8e-206, FieldShows::zeros},
      {"F5.3", 0.0, FieldShows::figure},
      {"G12.5", 3.2e148, FieldShows::asterisks},  // beyond the float range
      {"F7.5", 5e-6, FieldShows::zeros},          // the float lies below the half
      {"F7.5", 6e-6, FieldShows::figure},
      {"F2.3", 1e-300, FieldShows::asterisks},  // too narrow even for its zeros
  };
  for (const auto& c : cases) {
    EXPECT_EQ(single_field_shows(c.figure, edit_field(c.field)), c.shows)
        << c.field << " of " << c.figure;
  }
}

TEST(HiddenFigures, FourSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.8619e-9, "1.862e-09"}, {-2.5e7, "-2.500e+07"},
               {1e300, "1.000e+300"},    {0.0, "0.000e+00"},
               {4.9e-324, "4.941e-324"}, {std::numeric_limits<double>::infinity(), "inf"},
               {std::nan(""), "nan"},    {123456.0, "1.235e+05"}};
  for (const auto& c : cases) EXPECT_EQ(four_digits(c.value), c.text) << c.value;
  EXPECT_EQ(hidden_figure_line("P-value", 1.8619e-9), "P-value 1.862e-09");
}

}  // namespace
}  // namespace onecommand
