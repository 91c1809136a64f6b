// The four calculators' figures at the inputs where the single-precision steps
// once missed their last shown digit, on both sides of each switch to double
// precision, and at the slowest inputs of the chi-square percentile.
//
// Reference values: mpmath 1.2.1 at 40 digits (80 for the F quadratures at
// half d.f. beyond 1e9), each argument first rounded to single precision as
// the programs hold it: the normal quantile sqrt 2 erfinv(2p - 1); the F
// upper tail by the regularized incomplete beta function, or for both half
// d.f. beyond 1e9 by quadrature of the beta density over 40 standard
// deviations; the chi-square percentile by bisection on the 40-digit upper
// incomplete gamma function, and beyond 1e16 d.f. by the Cornish-Fisher
// expansion to its 1/sqrt(v) term (probability/tests/calculator_reference_values.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <span>

#include "probability/double_precision.h"
#include "probability/probability.h"

namespace {

using probability::chisq_quantile;
using probability::f_lower_tail;
using probability::incomplete_beta;
using probability::normal_quantile;
namespace pd = probability::double_precision;

// The unit of the last of the five significant figures a percentile or
// quantile is shown with, and the value as shown.
double last_unit(double v) { return std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 4.0); }
double as_shown(double v) { return std::nearbyint(v / last_unit(v)) * last_unit(v); }

// Shown to five significant figures, within one unit of the last.
testing::AssertionResult right_to_the_last_digit(double value, double reference) {
  if (std::fabs(as_shown(value) - reference) <= last_unit(reference)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << value << " is shown as " << as_shown(value) << ", not " << reference;
}

// Within 0.005 of 1/2 AS 70 in single precision cancelled (0.499995 gave
// .12398E-04 for .12550E-04); from 0.495 to 0.505 AS 241 in double, to a few
// units of the float. Just outside, AS 70 still shows every digit.
TEST(CalculatorAccuracy, NormalQuantileNearTheCentre) {
  const struct {
    float p;
    double z;
  } inside[] = {
      {0.499995f, -1.2550161783369266e-5}, {0.49999997f, -7.470334394666561e-8},
      {0.4999f, -0.00025062972156495794},  {0.499f, -0.002506598627625795},
      {0.497f, -0.0075199335857254827},    {0.496f, -0.010026701420605729},
      {0.495f, -0.012533457554595397},     {0.505f, 0.012533457554595397},
  };
  for (const auto& c : inside) {
    SCOPED_TRACE(c.p);
    EXPECT_NEAR(normal_quantile(c.p), c.z, 2e-7 * std::fabs(c.z));
  }
  const struct {
    float p;
    double z;
  } outside[] = {
      {0.49499997f, -0.012533532263807092},
      {0.50500005f, 0.012533606973018857},
      {0.51f, 0.025068884346128227},
  };
  for (const auto& c : outside) {
    SCOPED_TRACE(c.p);
    EXPECT_TRUE(right_to_the_last_digit(normal_quantile(c.p), c.z));
  }
}

struct FCase {
  float f;
  float m;
  float n;
  double upper;
};

// The F calculator's P-value, 1 less the lower tail in single precision.
void expect_upper_tails(std::span<const FCase> cases, double tolerance) {
  for (const FCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "m=" << c.m << " n=" << c.n << " f=" << c.f);
    EXPECT_NEAR(1.0 - f_lower_tail(c.f, c.m, c.n), c.upper, tolerance);
  }
}

// Small d.f. where x = m f/(m f + n) in single precision lost the tail: a
// denominator below 2 (1/1/1E8 showed .00000, 100/1/17507.26 .00614, 99/.01/
// 10680.6 .00000), a numerator below 0.01, an x below the normal float range
// (.01/100/8.2942856E-42 showed .38984). Each is within 1e-7.
TEST(CalculatorAccuracy, FTailsOfSmallDegreesOfFreedom) {
  const FCase cases[] = {
      {1e8f, 1.0f, 1.0f, 6.3661977024551545e-5},
      {17507.26f, 100.0f, 1.0f, 0.0060150754570442572},
      {10680.6f, 99.0f, 0.01f, 0.93234033707220731},
      {8.2942856e-42f, 0.01f, 100.0f, 0.39142855329244651},
      {593062.688f, 91.353996f, 1.6038485f, 2.1057742421136892e-5},
      {593062.688f, 91.353996f, 1.9999999f, 1.6861622165946803e-6},
      {1e-30f, 0.009999999f, 50.0f, 0.30865333745808471},
      {1.1e-35f, 0.01f, 10.0f, 0.34728564937194884},
  };
  expect_upper_tails(cases, 1e-7);
}

// Across each of those switches the single-precision steps still show the
// fifth decimal: 2 denominator d.f., 0.01 numerator d.f., and x at the
// smallest normal float (1.18e-38, F = 1.18e-35 at .01 and 10 d.f.).
TEST(CalculatorAccuracy, FTailsJustInsideTheSinglePrecisionRange) {
  const FCase cases[] = {
      {593062.688f, 91.353996f, 2.0f, 1.6861609397098565e-6},
      {5000.0f, 50.0f, 2.0f, 0.00019997920149751614},
      {1e-30f, 0.01f, 50.0f, 0.30865336090345507},
      {1.3e-35f, 0.01f, 10.0f, 0.34674022847311513},
  };
  expect_upper_tails(cases, 0.5e-5);
}

// Both half d.f. beyond 4e9 and unequal: the uniform expansion once formed
// x (a + b) - a from a rounded x (a + b), and 1E14/1E30/1 showed .53964,
// 5.0040275E24/3.8498633E12/1.0000031 .99999. The shift from f - 1 itself:
// within the expansion's 1.5e-6.
TEST(CalculatorAccuracy, FTailsOfHugeUnequalDegreesOfFreedom) {
  const FCase cases[] = {
      {1.0f, 1e14f, 1e30f, 0.49999998119368058},
      {1.0000031f, 5.0040275e24f, 3.8498633e12f, 8.531619318175031e-6},
      {0.999999404f, 2.37294551e10f, 7.37681413e33f, 0.52588175241984294},
      {1.0f, 1.24030571e28f, 5.48644775e34f, 0.49999999999999831},
      {1.0000025f, 6.80814308e27f, 7.37178223e11f, 0.064274763874551949},
  };
  expect_upper_tails(cases, 1.5e-6);
}

// The F calculator's P-value as shown, to five decimals, is within one unit
// of the reference.
testing::AssertionResult shown_within_a_unit(float p_value, double reference) {
  const double shown = std::nearbyint(p_value * 1e5) / 1e5;
  if (std::fabs(shown - reference) <= 1e-5) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << p_value << " is shown as " << shown << ", not " << reference;
}

// Inside the single-precision range (both d.f. 2 to 100) the series'
// roundings and ln B's cancellation showed the fifth decimal 2 to 4 units
// off as the d.f. near 100: 72/69/1.00040495 showed .50003 for .50000,
// 86.4241791/54.8450699/.99344182 .51794 for .51798, and F = 1 at 96 and 96
// d.f. .50001 for exactly 1/2 (the median of F with equal d.f.). There the
// double-precision value serves, within 1e-7.
TEST(CalculatorAccuracy, FTailsShownOffInsideTheSinglePrecisionRange) {
  const FCase cases[] = {
      {1.00040495f, 72.0f, 69.0f, 0.49999996698856042},
      {0.999595225f, 69.0f, 72.0f, 0.5000000081525723},
      {1.00186276f, 90.0f, 72.0f, 0.50000009665862264},
      {0.99344182f, 86.4241791f, 54.8450699f, 0.51798239714344281},
      {1.0385766f, 76.952301f, 85.0891037f, 0.43117188326317406},
      {1.06722438f, 86.2910919f, 95.918045f, 0.377114681820417},
      {1.0f, 96.0f, 96.0f, 0.5},
  };
  expect_upper_tails(cases, 1e-7);
}

// Where the single-precision series shows the fifth decimal within a unit it
// stands, bit for bit: the value is the incomplete beta function's at the
// float x, as the dialogues have always shown it.
TEST(CalculatorAccuracy, FTailsShownWithinAUnitKeepTheSinglePrecisionValue) {
  const FCase cases[] = {
      {3.33f, 5.0f, 10.0f, 0.049831278881387137},
      {2.5f, 2.5f, 7.5f, 0.14250416872275827},
      {1.5f, 72.0f, 69.0f, 0.045898548871650996},
      {19.0f, 2.0f, 2.0f, 0.05},
  };
  for (const FCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "m=" << c.m << " n=" << c.n << " f=" << c.f);
    const double mf = static_cast<double>(c.m) * c.f;
    const float x = static_cast<float>(mf / (mf + c.n));
    EXPECT_EQ(f_lower_tail(c.f, c.m, c.n), incomplete_beta(c.m / 2.0f, c.n / 2.0f, x));
    EXPECT_TRUE(shown_within_a_unit(1.0f - f_lower_tail(c.f, c.m, c.n), c.upper));
  }
}

// The F calculator over the whole-d.f. grid 2 to 100 by 2 to 100 at the F
// of 12 standard P-values (found in double precision and rounded to a
// float): every P-value shown within one unit of the fifth decimal of the
// double-precision tail, which is itself within 1e-12 of 40-digit values
// (double_precision_test.cpp). The single-precision series alone missed
// that at 2,718 of the 117,612 points (by mpmath), by up to 3.0 units.
TEST(CalculatorAccuracy, FTailsShownWithinAUnitOverTheWholeDegreesOfFreedomGrid) {
  const double standard[] = {0.9,   0.75, 0.5,   0.25,  0.1,    0.05,
                             0.025, 0.01, 0.005, 0.001, 0.0005, 0.0001};
  std::int32_t off = 0;
  for (std::int32_t m = 2; m <= 100; ++m) {
    for (std::int32_t n = 2; n <= 100; ++n) {
      for (const double p : standard) {
        double low = 0.0;
        double high = 1.0;
        while (pd::f_tail(high, m, n, true) > p) high *= 2.0;
        for (std::int32_t step = 0; step < 40; ++step) {
          const double middle = 0.5 * (low + high);
          (pd::f_tail(middle, m, n, true) > p ? low : high) = middle;
        }
        const auto f = static_cast<float>(0.5 * (low + high));
        const float shown = 1.0f - f_lower_tail(f, static_cast<float>(m), static_cast<float>(n));
        const testing::AssertionResult within =
            shown_within_a_unit(shown, pd::f_tail(f, m, n, true));
        if (!within && ++off <= 5)
          ADD_FAILURE() << m << "/" << n << "/" << f << ": " << within.message();
      }
    }
  }
  EXPECT_EQ(off, 0);
}

struct Percentile {
  float upper;
  float v;
  double c;
};

double percentile(const Percentile& c) {
  return chisq_quantile(1.0 - static_cast<double>(c.upper), c.v);
}

// In double precision below 0.7 d.f. (.005/.0010592537 showed .81201E-04),
// above 360 (.5/999.7 showed 999.06), and from 1.4e31 to 1.3e35 d.f., where
// a Newton step from a point with no density once went to 0 or 3.4E38
// (.5/1.5171697E31 showed .00000); the slowest inputs, near 2e5 d.f. Each
// within 1e-6 relative.
TEST(CalculatorAccuracy, ChisqPercentilesInDoublePrecision) {
  const Percentile cases[] = {
      {0.005f, 0.0010592537f, 8.7150093820056387e-5}, {0.5f, 0.6999999f, 0.21473892000135289},
      {0.001f, 0.6999999f, 9.6781263403049162},       {0.999f, 0.6999999f, 3.8600140929687605e-9},
      {0.3f, 0.01f, 1.1796030244458768e-31},          {0.01f, 0.25f, 3.5429591292613691},
      {0.5f, 360.00003f, 359.3335837750031},          {0.05f, 360.00003f, 405.24353449825713},
      {0.5f, 533.9974f, 533.33085698792179},          {0.5f, 999.7f, 999.03342463415671},
      {0.5f, 199999.0f, 199998.3333337284},           {0.99f, 199999.0f, 198530.63378001065},
      {0.000002f, 200001.0f, 202931.0229948649},      {0.5f, 1.4e31f, 1.4000000512895982e+31},
      {0.5f, 1.5171697e31f, 1.5171697461895579e+31},  {0.999998f, 1e32f, 1.0000000331813529e+32},
      {0.95f, 1e33f, 9.9999999449572721e+32},         {0.000002f, 1.3e35f, 1.2999999541588193e+35},
  };
  for (const Percentile& c : cases) {
    SCOPED_TRACE(testing::Message() << "P=" << c.upper << " v=" << c.v);
    EXPECT_NEAR(percentile(c), c.c, 1e-6 * c.c);
  }
}

// At 0.7 and 360 d.f. themselves the single-precision steps show every digit.
TEST(CalculatorAccuracy, ChisqPercentilesAtTheEndsOfTheSinglePrecisionRange) {
  const Percentile cases[] = {
      {0.5f, 0.7f, 0.21473896310329735},     {0.001f, 0.7f, 9.6781265919323082},
      {0.999f, 0.7f, 3.8600206507016352e-9}, {0.5f, 360.0f, 359.33355325744366},
      {0.05f, 360.0f, 405.24350210868181},
  };
  for (const Percentile& c : cases) {
    SCOPED_TRACE(testing::Message() << "P=" << c.upper << " v=" << c.v);
    EXPECT_TRUE(right_to_the_last_digit(percentile(c), c.c));
  }
}

// For upper tails of 0.001 to 0.002, 1 - P held in single precision keeps
// only a few of P's digits, and the steps showed the fifth figure up to 1.4
// units off (.00138047663/.857646406 showed 9.7206 for 9.7207, .00166693144/
// .700001717 8.7662 for 8.7661); there the double-precision value serves,
// within 1e-6 relative. Where the steps show it within a unit they stand.
TEST(CalculatorAccuracy, ChisqPercentilesShownOffForUpperTailsFromAThousandthToTwo) {
  const Percentile off[] = {
      {0.00138047663f, 0.857646406f, 9.7207178877575539},
      {0.00112758682f, 0.765144587f, 9.7298100735895165},
      {0.00166693144f, 0.700001717f, 8.766091516869603},
  };
  for (const Percentile& c : off) {
    SCOPED_TRACE(testing::Message() << "P=" << c.upper << " v=" << c.v);
    EXPECT_NEAR(percentile(c), c.c, 1e-6 * c.c);
  }
  const Percentile within[] = {
      {0.00111f, 0.7469f, 9.6846546874851472},
      {0.0015f, 10.0f, 28.501038653070136},
      {0.002f, 0.7469f, 8.6303046175472119},
      {0.05f, 1.0f, 3.8414587957084949},
  };
  for (const Percentile& c : within) {
    SCOPED_TRACE(testing::Message() << "P=" << c.upper << " v=" << c.v);
    EXPECT_TRUE(right_to_the_last_digit(percentile(c), c.c));
  }
}

// The percentile over a grid of upper tails 0.001 to 0.002 (by 0.00005) and
// d.f. from 0.7 to 360 (by 0.01 to 2, then by 1): each shown within one unit
// of the fifth figure of the double-precision percentile (itself within
// 5.6e-14 of 40-digit values).
TEST(CalculatorAccuracy, ChisqPercentilesShownWithinAUnitOverTheSmallUpperTailGrid) {
  std::int32_t off = 0;
  for (std::int32_t k = 0; k <= 20; ++k) {
    const auto upper = static_cast<float>(0.001 + 0.00005 * k);
    for (std::int32_t j = 70; j <= 560; ++j) {
      const float v = j <= 200 ? static_cast<float>(j) / 100.0f : static_cast<float>(j - 200);
      const double reference = pd::chisq_upper_quantile(upper, v);
      const testing::AssertionResult shown =
          right_to_the_last_digit(chisq_quantile(1.0 - static_cast<double>(upper), v), reference);
      if (!shown && ++off <= 5) ADD_FAILURE() << upper << "/" << v << ": " << shown.message();
    }
  }
  EXPECT_EQ(off, 0);
}

// The double-precision functions the calculators take beyond their ranges,
// which the one-command modes call too, hold the references to far more than
// a float's digits, and the F upper tail keeps the relative digits of a
// P-value that 1 less the lower tail would lose.
TEST(CalculatorAccuracy, DoublePrecisionForms) {
  namespace pd = probability::double_precision;
  EXPECT_NEAR(-pd::normal_upper_quantile(0.499995f), -1.2550161783369266e-5, 1e-14 * 1.26e-5);
  EXPECT_NEAR(-pd::normal_upper_quantile(0.505f), 0.012533457554595397, 1e-15);
  EXPECT_NEAR(pd::f_tail(1e8f, 1.0, 1.0, true), 6.3661977024551545e-5, 1e-13 * 6.37e-5);
  EXPECT_NEAR(pd::f_tail(593062.688f, 91.353996f, 1.6038485f, true), 2.1057742421136892e-5,
              1e-13 * 2.11e-5);
  EXPECT_NEAR(pd::f_tail(10680.6f, 99.0, 0.01f, false), 1.0 - 0.93234033707220731, 1e-14);
  EXPECT_NEAR(pd::f_tail(1.0000031f, 5.0040275e24f, 3.8498633e12f, true), 8.531619318175031e-6,
              1e-5 * 8.53e-6);  // the expansion's leading term
  EXPECT_NEAR(pd::chisq_upper_quantile(0.005f, 0.0010592537f), 8.7150093820056387e-5,
              1e-11 * 8.72e-5);
  EXPECT_NEAR(pd::chisq_upper_quantile(0.5, 999.7f), 999.03342463415671, 1e-11 * 999.0);
  EXPECT_NEAR(pd::chisq_upper_quantile(0.5, 199999.0), 199998.3333337284, 1e-11 * 2e5);
}

}  // namespace
