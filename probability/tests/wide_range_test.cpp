// The probabilities beyond the single-precision range (t beyond 1000 d.f.,
// chi-square beyond 60, F beyond 100), on a grid of d.f. up to 2^31 - 128,
// the largest whole number the dialogues read, and across the tails.
//
// Reference values: 40-digit values from mpmath 1.3.0 of the regularized
// incomplete beta function (t: P(|T| > t) = I_(n/(n+t^2))(n/2, 1/2); F with a
// half d.f. below 1000: I_y(n/2, m/2), y = n/(m f + n)), the regularized upper
// incomplete gamma function (chi-square: Q(n/2, x/2)), and for F with both
// half d.f. of 1000 and more the beta density integrated by quadrature over
// 40 standard deviations; each argument first rounded to single precision,
// as the programs hold it (probability/tests/reference_values.py).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "probability/probability.h"

namespace {

using probability::chisq_quantile;
using probability::chisq_tail;
using probability::f_lower_tail;
using probability::incomplete_beta;
using probability::incomplete_gamma;
using probability::student_t_tail;

// The double-precision value rounded to single precision: well inside the
// 1e-4 and 1e-5 the dialogues show.
constexpr double tolerance = 1e-7;

TEST(WideRange, StudentTLowerTailsUpTo2To31DegreesOfFreedom) {
  const struct {
    float t;
    std::int32_t n;
    double lower;
  } cases[] = {
      {-3.0f, 1001, 0.0013833208819473193},       {-1.96f, 1001, 0.025136451633732192},
      {-1.0f, 1001, 0.15877608823825554},         {0.25f, 1001, 0.59868067751422211},
      {1.0f, 1001, 0.84122391176174446},          {1.96f, 1001, 0.97486354836626781},
      {3.0f, 1001, 0.99861667911805268},          {5.0f, 1001, 0.99999966169234065},
      {-3.0f, 1500, 0.0013721540100439529},       {-1.96f, 1500, 0.02509034606329156},
      {-1.0f, 1500, 0.15873589739531865},         {0.25f, 1500, 0.59868920905866103},
      {1.0f, 1500, 0.84126410260468135},          {1.96f, 1500, 0.97490965393670844},
      {3.0f, 1500, 0.99862784598995605},          {5.0f, 1500, 0.99999967964497156},
      {-3.0f, 10000, 0.0013532240949988331},      {-1.96f, 10000, 0.025011757886233039},
      {-1.0f, 10000, 0.15866735216521456},        {0.25f, 10000, 0.59870375799858752},
      {1.0f, 10000, 0.84133264783478544},         {1.96f, 10000, 0.97498824211376696},
      {3.0f, 10000, 0.99864677590500117},         {5.0f, 10000, 0.99999970848366932},
      {-3.0f, 100000, 0.0013502304420323596},     {-1.96f, 100000, 0.024999279367771939},
      {-1.0f, 100000, 0.15865646378205501},       {0.25f, 100000, 0.59870606891146364},
      {1.0f, 100000, 0.84134353621794499},        {1.96f, 100000, 0.97500072063222806},
      {3.0f, 100000, 0.99864976955796764},        {5.0f, 100000, 0.99999971286491607},
      {-3.0f, 1000000, 0.0013499312707108985},    {-1.96f, 1000000, 0.024998031563286485},
      {-1.0f, 1000000, 0.15865537491678906},      {0.25f, 1000000, 0.59870630000574746},
      {1.0f, 1000000, 0.84134462508321094},       {1.96f, 1000000, 0.97500196843671351},
      {3.0f, 1000000, 0.9986500687292891},        {5.0f, 1000000, 0.99999971330010646},
      {-3.0f, 10000000, 0.0013499013555185806},   {-1.96f, 10000000, 0.024997906783311733},
      {-1.0f, 10000000, 0.15865526602999297},     {0.25f, 10000000, 0.59870632311520579},
      {1.0f, 10000000, 0.84134473397000703},      {1.96f, 10000000, 0.97500209321668827},
      {3.0f, 10000000, 0.99865009864448142},      {5.0f, 10000000, 0.99999971334359625},
      {-3.0f, 100000000, 0.0013498983640187472},  {-1.96f, 100000000, 0.024997894305318996},
      {-1.0f, 100000000, 0.15865525514131067},    {0.25f, 100000000, 0.59870632542615193},
      {1.0f, 100000000, 0.84134474485868933},     {1.96f, 100000000, 0.975002105694681},
      {3.0f, 100000000, 0.99865010163598125},     {5.0f, 100000000, 0.99999971334794494},
      {-3.0f, 1000000000, 0.0013498980648689578}, {-1.96f, 1000000000, 0.02499789305751977},
      {-1.0f, 1000000000, 0.15865525405244241},   {0.25f, 1000000000, 0.59870632565724654},
      {1.0f, 1000000000, 0.84134474594755759},    {1.96f, 1000000000, 0.97500210694248023},
      {3.0f, 1000000000, 0.99865010193513104},    {5.0f, 1000000000, 0.9999997133483798},
      {-3.0f, 2147483520, 0.0013498980471081473}, {-1.96f, 2147483520, 0.024997892983436726},
      {-1.0f, 2147483520, 0.15865525398779525},   {0.25f, 2147483520, 0.59870632567096686},
      {1.0f, 2147483520, 0.84134474601220475},    {1.96f, 2147483520, 0.97500210701656327},
      {3.0f, 2147483520, 0.99865010195289185},    {5.0f, 2147483520, 0.99999971334840562}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " n=" << c.n);
    EXPECT_NEAR(student_t_tail(c.t, c.n), c.lower, tolerance);
    EXPECT_NEAR(student_t_tail(-c.t, c.n), 1.0 - c.lower, tolerance);
  }
}

// x at the mean and at -3, -1, 1, 1.645, 3 and 5 standard deviations.
TEST(WideRange, ChisqUpperTailsFrom61To2To31DegreesOfFreedom) {
  const struct {
    float x;
    std::int32_t n;
    double upper;
  } cases[] = {{27.8639164f, 61, 0.99991675451355617},
               {49.9546394f, 61, 0.84286371704335681},
               {61.0f, 61, 0.47591691193354987},
               {72.0453644f, 61, 0.15748311337147526},
               {79.1679993f, 61, 0.058890167101993774},
               {94.1360855f, 61, 0.0041365291637637078},
               {116.226807f, 61, 2.6216286172062183e-5},
               {57.5735931f, 100, 0.99978937684516313},
               {85.8578644f, 100, 0.84224195711716713},
               {100.0f, 100, 0.48119168452795672},
               {114.142136f, 100, 0.1579221172824092},
               {123.261742f, 100, 0.057219818498911273},
               {142.426407f, 100, 0.0034366985388067951},
               {170.710678f, 100, 1.3592961572839844e-5},
               {865.835938f, 1000, 0.99912796915310774},
               {955.278625f, 1000, 0.84142813956884595},
               {1000.0f, 1000, 0.49405285382923964},
               {1044.72131f, 1000, 0.15857732177000082},
               {1073.56006f, 1000, 0.052510278614864379},
               {1134.16406f, 1000, 0.0019250200217064591},
               {1223.60681f, 1000, 1.405870551042403e-6},
               {9575.73633f, 10000, 0.99881228731885585},
               {9858.5791f, 10000, 0.84135210299429562},
               {10000.0f, 10000, 0.49811936596618264},
               {10141.4209f, 10000, 0.15864804448010901},
               {10232.6172f, 10000, 0.050818035943640061},
               {10424.2637f, 10000, 0.0015218558674881193},
               {10707.1064f, 10000, 5.0043392656997599e-7},
               {995757.375f, 1000000, 0.99866671795614795},
               {998585.812f, 1000000, 0.84134036330820188},
               {1000000.0f, 1000000, 0.4998119368033945},
               {1001414.19f, 1000000, 0.15865962844549901},
               {1002326.19f, 1000000, 0.050081845098040176},
               {1004242.62f, 1000000, 0.0013667098421662082},
               {1007071.06f, 1000000, 3.0388658455542906e-7},
               {99957576.0f, 100000000, 0.99865101902008836},
               {99985856.0f, 100000000, 0.84137664709773128},
               {100000000.0f, 100000000, 0.49998119368054632},
               {100014144.0f, 100000000, 0.15862335891702749},
               {100023264.0f, 100000000, 0.049991834215020114},
               {100042424.0f, 100000000, 0.0013523249693926631},
               {100070712.0f, 100000000, 2.8819799202524768e-7},
               {2.14728691e+09f, 2147483520, 0.99865046300659146},
               {2.14741798e+09f, 2147483520, 0.84134475331753904},
               {2.14748352e+09f, 2147483520, 0.49999594174914253},
               {2.14754893e+09f, 2147483520, 0.15912829765209403},
               {2.14759142e+09f, 2147483520, 0.049833822288819868},
               {2.14768e+09f, 2147483520, 0.0013589412655042929},
               {2.14781107e+09f, 2147483520, 2.8993574118485084e-7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x=" << c.x << " n=" << c.n);
    EXPECT_NEAR(chisq_tail(c.x, c.n), c.upper, tolerance);
  }
}

// F at 1 and at -2, 1 and 3 approximate standard deviations about it,
// fractional d.f. included.
TEST(WideRange, FUpperTailsBeyond100DegreesOfFreedom) {
  const struct {
    float f;
    float m;
    float n;
    double upper;
  } cases[] = {{0.00999999978f, 1.0f, 101.0f, 0.92054255228024814},
               {1.0f, 1.0f, 101.0f, 0.31970031777658195},
               {2.42119741f, 1.0f, 101.0f, 0.12283145354037132},
               {5.26359224f, 1.0f, 101.0f, 0.023846078923674766},
               {0.00999999978f, 101.0f, 1.0f, 0.99999999999999991},
               {1.0f, 101.0f, 1.0f, 0.68029968222341805},
               {2.42119741f, 101.0f, 1.0f, 0.47810250244341447},
               {5.26359224f, 101.0f, 1.0f, 0.33614014979449023},
               {0.00999999978f, 3.0f, 1000.0f, 0.99862940477089029},
               {1.0f, 3.0f, 1000.0f, 0.39208706320581606},
               {1.81772041f, 3.0f, 1000.0f, 0.14220648316384134},
               {3.45316124f, 3.0f, 1000.0f, 0.016096860369889228},
               {0.10512571f, 10.0f, 10000.0f, 0.99978328103241911},
               {1.0f, 10.0f, 10000.0f, 0.4405809705323654},
               {1.44743717f, 10.0f, 10000.0f, 0.15262508298404794},
               {2.34231138f, 10.0f, 10000.0f, 0.0093461828645622382},
               {0.873508871f, 1000.0f, 1000.0f, 0.98369842711483538},
               {1.0f, 1000.0f, 1000.0f, 0.5},
               {1.06324553f, 1000.0f, 1000.0f, 0.16618983968113991},
               {1.1897366f, 1000.0f, 1000.0f, 0.0030298527634835322},
               {0.00999999978f, 2.5f, 500.5f, 0.99633436720306083},
               {1.0f, 2.5f, 500.5f, 0.3823040836983196},
               {1.8966583f, 2.5f, 500.5f, 0.13996822616298972},
               {3.68997478f, 2.5f, 500.5f, 0.017463859884965886},
               {0.987350881f, 100000.0f, 100000.0f, 0.97792933683869386},
               {1.0f, 100000.0f, 100000.0f, 0.5},
               {1.00632453f, 100000.0f, 100000.0f, 0.15942020561288838},
               {1.01897371f, 100000.0f, 100000.0f, 0.0014799517344160185},
               {0.99717015f, 1e+06f, 1e+09f, 0.97732680025039531},
               {1.0f, 1e+06f, 1e+09f, 0.49981221873371327},
               {1.0014149f, 1e+06f, 1e+09f, 0.15865986093985366},
               {1.0042448f, 1e+06f, 1e+09f, 0.0013665563428742839},
               {0.99717015f, 1e+09f, 1e+06f, 0.97747870363664375},
               {1.0f, 1e+09f, 1e+06f, 0.50018778126628673},
               {1.0014149f, 1e+09f, 1e+06f, 0.15900162871589988},
               {1.0042448f, 1e+09f, 1e+06f, 0.0013898613027476352},
               {0.00999999978f, 3.0f, 1e+09f, 0.99863039486346281},
               {1.0f, 3.0f, 1e+09f, 0.39162517673362994},
               {1.81649661f, 3.0f, 1e+09f, 0.1416910923850717},
               {3.44948983f, 3.0f, 1e+09f, 0.015824847932273717},
               {0.999913692f, 2147483520.0f, 2147483520.0f, 0.97724298919461572},
               {1.0f, 2147483520.0f, 2147483520.0f, 0.5},
               {1.00004315f, 2147483520.0f, 2147483520.0f, 0.15868633008256332},
               {1.00012946f, 2147483520.0f, 2147483520.0f, 0.001352180852182439}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "f=" << c.f << " m=" << c.m << " n=" << c.n);
    EXPECT_NEAR(1.0 - f_lower_tail(c.f, c.m, c.n), c.upper, tolerance);
  }
}

// The percentile of an upper tail P, passed as 1 - P formed in double as the
// chi-square dialogue does: beyond 1000 d.f., and for upper tails below 0.001
// at any d.f. (fractional ones included), within 1e-6 relative. The
// references were found by bisection on the 40-digit upper incomplete gamma.
TEST(WideRange, ChisqPercentilesOfLargeDegreesOfFreedomAndSmallUpperTails) {
  const struct {
    float upper;
    float v;
    double percentile;
  } cases[] = {{0.5f, 794000.0f, 793999.33333343285},     {0.95f, 1.26e+06f, 1257390.0135225102},
               {1e-05f, 1.0f, 19.511421012914037},        {0.0001f, 1.0f, 15.136705274318004},
               {1e-05f, 10.0f, 41.29615803063865},        {2e-06f, 100.0f, 179.17391660769739},
               {0.0005f, 1000.0f, 1153.7378494077742},    {0.05f, 1000.5f, 1075.1978406344267},
               {0.5f, 10000.0f, 9999.3333412351448},      {0.99f, 100000.0f, 98962.56761937602},
               {0.05f, 100000000.0f, 100023262.87994482}, {0.5f, 2147483520.0f, 2147483519.3333333},
               {1e-05f, 0.3f, 15.682348988499379},        {0.0001f, 2.5f, 19.810399368917928}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "P=" << c.upper << " v=" << c.v);
    EXPECT_NEAR(chisq_quantile(1.0 - static_cast<double>(c.upper), c.v), c.percentile,
                1e-6 * c.percentile);
  }
  // Astronomical d.f.: the median v (1 - 2/(9v))^3 is v to all digits.
  EXPECT_NEAR(chisq_quantile(0.5, 1e20f), 1e20, 1e-6 * 1e20);
  EXPECT_NEAR(chisq_quantile(0.5, 3e38f), 3e38, 1e-6 * 3e38);
  // Above the median at the largest float d.f. the percentile is past the
  // float range: the largest float, never an undefined conversion.
  const float top = std::numeric_limits<float>::max();
  EXPECT_EQ(chisq_quantile(1.0 - 0.000002, top), top);
}

// The two incomplete functions called directly beyond their single-precision
// ranges: P(5000, 5000) from the 10000-d.f. chi-square value above; closed
// forms I_x(p, 1) = x^p, I_x(1, q) = 1 - (1 - x)^q, I_(1/2)(a, a) = 1/2 for
// shapes below 0.005 and above 50.
TEST(WideRange, IncompleteFunctionsBeyondSinglePrecision) {
  EXPECT_NEAR(incomplete_gamma(5000.0f, 5000.0f), 1.0 - 0.49811936596618264, tolerance);
  for (float x : {0.001f, 0.25f, 0.5f, 0.9f}) {
    SCOPED_TRACE(x);
    const double xd = x;
    EXPECT_NEAR(incomplete_beta(0.004f, 1.0f, x), std::pow(xd, 0.004), tolerance);
    EXPECT_NEAR(incomplete_beta(1.0f, 0.003f, x), 1.0 - std::pow(1.0 - xd, 0.003), tolerance);
    EXPECT_NEAR(incomplete_beta(60.0f, 1.0f, x), std::pow(xd, 60.0), tolerance);
    EXPECT_NEAR(incomplete_beta(1.0f, 75.0f, x), 1.0 - std::pow(1.0 - xd, 75.0), tolerance);
  }
  for (float a : {0.001f, 51.0f, 1e4f, 1e9f}) {
    SCOPED_TRACE(a);
    EXPECT_NEAR(incomplete_beta(a, a, 0.5f), 0.5, tolerance);
  }
}

// Degrees of freedom the dialogues accept beyond the grids: F with both d.f.
// far beyond 2^31 (where the uniform expansion takes over from the continued
// fraction) holds its digits, stays a probability and centres on 1/2 at F = 1.
TEST(WideRange, AstronomicalDegreesOfFreedomGiveProbabilities) {
  // The expansion's leading term against quadrature (as above): within 1e-6.
  EXPECT_NEAR(1.0 - f_lower_tail(1.00000155f, 1e12f, 1e12f), 0.21921126020996413, 1e-6);
  EXPECT_NEAR(1.0 - f_lower_tail(0.999994993f, 1e11f, 1e13f), 0.86735967467859678, 1e-6);
  EXPECT_NEAR(f_lower_tail(1.0f, 1e20f, 1e20f), 0.5, tolerance);
  EXPECT_NEAR(f_lower_tail(1.0f, 3e38f, 3e38f), 0.5, tolerance);
  EXPECT_EQ(f_lower_tail(1.001f, 1e20f, 1e20f), 1.0f);
  EXPECT_EQ(f_lower_tail(0.999f, 1e20f, 1e20f), 0.0f);
  EXPECT_NEAR(f_lower_tail(1.0f, 1.0f, 3e38f), 0.682689492137086, tolerance);  // P(chi2_1 <= 1)
  EXPECT_NEAR(student_t_tail(1.0f, 2147483520), 0.841344746012205, tolerance);
}

// Every tail, on either side of each switch and at the ends of the accepted
// arguments, is a probability: never below 0, above 1, or not a number. The
// single-precision steps once gave 1.0000001 for chisq_tail(1e-8, 2) and
// -6e-8 for student_t_tail(-100, 60), and the large-d.f. F tail -0.4654.
TEST(WideRange, ProbabilitiesStayWithinZeroAndOne) {
  const auto probability = [](float v) { return v >= 0.0f && v <= 1.0f; };
  const float huge = std::numeric_limits<float>::max();
  EXPECT_EQ(chisq_tail(1e-8f, 2), 1.0f);
  EXPECT_EQ(student_t_tail(-100.0f, 60), 0.0f);
  for (std::int32_t n : {1, 2, 59, 60, 61, 1000, 1001, 2147483520}) {
    for (float x : {1e-30f, 1e-8f, 0.5f, 1.0f, 100.0f, 1e6f, 1e30f, huge, -huge}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " x=" << x);
      EXPECT_PRED1(probability, student_t_tail(x, n));
      EXPECT_PRED1(probability, student_t_tail(-x, n));
      EXPECT_PRED1(probability, chisq_tail(x, n));
    }
  }
  for (float m : {1e-3f, 1.0f, 100.0f, 101.0f, 1e7f, 1e10f, huge}) {
    for (float n : {1e-3f, 1.0f, 100.0f, 101.0f, 1e7f, 1e10f, huge}) {
      for (float f : {0.0f, 1e-30f, 0.5f, 1.0f, 2.0f, 1e30f, huge}) {
        SCOPED_TRACE(testing::Message() << "m=" << m << " n=" << n << " f=" << f);
        EXPECT_PRED1(probability, f_lower_tail(f, m, n));
      }
    }
  }
}

}  // namespace
