// The double-precision tails and quantiles of the one-command modes, held to
// 1e-10 relative across the d.f. they accept (t to 2^31 - 1, chi-square to
// 1e8, F to 1e6 each) and far into the tails.
//
// Reference values: SciPy 1.10.1 (Debian's python3-scipy) scipy.stats norm,
// t, chi2 and f (sf, cdf, isf), marked "scipy"; where SciPy's own value is
// off by more than 1e-10 (its t quantiles, chi-square beyond 1e6 d.f., F with
// a d.f. beyond 1e4, all found against mpmath), 40-digit mpmath 1.2.1 values
// (betainc, gammainc, findroot on them, or the gamma series summed at 40
// digits), marked "mpmath"; F with both d.f. large, the beta density
// integrated by mpmath's quadrature at 30 digits over 40 standard deviations,
// marked "mpmath quadrature". Kinds: nt normal tail (x, upper), nq normal upper
// quantile (q), tt t tail (t, n, upper), tq t upper quantile (q, n), ct
// chi-square tail (x, v, upper), cq chi-square upper quantile (q, v), ft F
// tail (f, m, n, upper).
#include "probability/double_precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

namespace pd = probability::double_precision;

struct Reference {
  std::string_view kind;
  double a, b, c;
  int upper;
  double value;
};

constexpr Reference kReferences[] = {
    {"nt", -0.5, 0, 0, 0, 0.3085375387259869},                               // scipy
    {"nt", 1e-08, 0, 0, 0, 0.5000000039894228},                              // scipy
    {"nt", 10, 0, 0, 1, 7.61985302416047e-24},                               // scipy
    {"nt", -30, 0, 0, 1, 1.0},                                               // scipy
    {"nt", 5, 0, 0, 1, 2.866515718791933e-07},                               // scipy
    {"nt", -0.5, 0, 0, 1, 0.6914624612740131},                               // scipy
    {"nt", -20, 0, 0, 1, 1.0},                                               // scipy
    {"nt", -3, 0, 0, 0, 0.0013498980316300933},                              // scipy
    {"nt", 8, 0, 0, 0, 0.9999999999999993},                                  // scipy
    {"nt", -1.96, 0, 0, 1, 0.9750021048517795},                              // scipy
    {"nt", 20, 0, 0, 1, 2.7536241186061556e-89},                             // scipy
    {"nt", 20, 0, 0, 0, 1.0},                                                // scipy
    {"nt", 37, 0, 0, 1, 5.7255712225239266e-300},                            // scipy
    {"nt", 37, 0, 0, 0, 1.0},                                                // scipy
    {"nq", 0.1, 0, 0, 1, 1.2815515655446004},                                // scipy
    {"nq", 0.4999999999, 0, 0, 1, 2.506628482030354e-10},                    // scipy
    {"nq", 1e-10, 0, 0, 1, 6.361340902404056},                               // scipy
    {"nq", 0.025, 0, 0, 1, 1.9599639845400545},                              // scipy
    {"nq", 0.2, 0, 0, 1, 0.8416212335729142},                                // scipy
    {"nq", 1e-100, 0, 0, 1, 21.273453560965322},                             // scipy
    {"nq", 0.49, 0, 0, 1, 0.02506890825871106},                              // scipy
    {"nq", 1e-300, 0, 0, 1, 37.0470962993612},                               // scipy
    {"nq", 0.001, 0, 0, 1, 3.090232306167813},                               // scipy
    {"nq", 0.25, 0, 0, 1, 0.6744897501960817},                               // scipy
    {"nq", 0.4, 0, 0, 1, 0.2533471031357997},                                // scipy
    {"nq", 0.49, 0, 0, 1, 0.02506890825871106},                              // scipy
    {"nq", 0.4999999999, 0, 0, 1, 2.506628482030354e-10},                    // scipy
    {"nq", 0.499999999999999, 0, 0, 1, 2.5046247822045905e-15},              // scipy
    {"tt", -3, 100, 0, 1, 0.9982960423283352},                               // scipy
    {"tt", -1.96, 10, 0, 0, 0.03921812012384987},                            // scipy
    {"tt", 3, 3, 0, 0, 0.9711655571887813},                                  // scipy
    {"tt", 10, 30, 0, 0, 0.9999999999771237},                                // scipy
    {"tt", 1e-06, 3, 0, 0, 0.500000367552597},                               // scipy
    {"tt", -10, 2, 0, 1, 0.9950737714883371},                                // scipy
    {"ct", 43.42640687119285, 1, 0, 0, 0.9999999999559793},                  // scipy
    {"ct", 7.0, 7, 0, 1, 0.42887985755305486},                               // scipy
    {"ct", 119.24972160321823, 7, 0, 1, 1.0978053770572781e-22},             // scipy
    {"ct", 4.0, 2, 0, 0, 0.8646647167633873},                                // scipy
    {"ct", 1e-10, 100, 0, 1, 1.0},                                           // scipy
    {"ct", 97763.93202250022, 100000.0, 0, 1, 0.9999997626521969},           // scipy
    {"ct", 9575.73593128807, 10000.0, 0, 0, 0.0011877012942040684},          // scipy
    {"ct", 12.0, 2, 0, 1, 0.002478752176666357},                             // scipy
    {"cq", 1e-100, 2, 0, 1, 460.5170185988091},                              // scipy
    {"cq", 0.001, 2, 0, 1, 13.815510557964274},                              // scipy
    {"cq", 0.001, 60, 0, 1, 99.60723306984946},                              // scipy
    {"cq", 0.3, 7, 0, 1, 8.383430828608384},                                 // scipy
    {"cq", 0.05, 0.01, 0, 1, 3.952388652787954e-05},                         // scipy
    {"cq", 0.999, 10, 0, 1, 1.4787434638356654},                             // scipy
    {"cq", 1e-100, 61, 0, 1, 656.6433510142451},                             // scipy
    {"cq", 0.7, 1, 0, 1, 0.14847186183254535},                               // scipy
    {"cq", 1e-05, 1, 0, 1, 19.51142096465757},                               // scipy
    {"ft", 0.5, 10, 0.01, 1, 0.979489488788738},                             // scipy
    {"ft", 10, 0.5, 1, 1, 0.1628233383526628},                               // scipy
    {"ft", 1.01, 100, 2, 0, 0.3751521622101107},                             // scipy
    {"ft", 100000.0, 10, 1000, 0, 0.9999999999999999},                       // scipy
    {"ft", 4.96, 0.01, 0.01, 0, 0.5039720208141627},                         // scipy
    {"ft", 10, 100, 5, 1, 0.008105089527522424},                             // scipy
    {"ft", 100000.0, 0.5, 1, 1, 0.0017055741538678515},                      // scipy
    {"ft", 1, 100, 10000.0, 0, 0.5185283112044121},                          // scipy
    {"ft", 100000.0, 10, 10000.0, 0, 0.9999999999999999},                    // scipy
    {"tq", 0.4999999, 1.0, 0.0, 1, 3.1415926536802351771e-7},                // mpmath
    {"tq", 0.45, 2.0, 0.0, 1, 0.14213381090374025765},                       // mpmath
    {"tq", 0.4999999, 2.0, 0.0, 1, 2.8284271248275799677e-7},                // mpmath
    {"tq", 1e-100, 3.0, 0.0, 1, 2.225769823822442021e+33},                   // mpmath
    {"tq", 0.0001, 3.0, 0.0, 1, 22.203742273204182587},                      // mpmath
    {"tq", 0.2, 3.0, 0.0, 1, 0.97847231236330438961},                        // mpmath
    {"tq", 0.25, 3.0, 0.0, 1, 0.76489232840434528066},                       // mpmath
    {"tq", 0.3, 3.0, 0.0, 1, 0.58438972743981870658},                        // mpmath
    {"tq", 0.4999999, 3.0, 0.0, 1, 2.7206990464296070386e-7},                // mpmath
    {"tq", 1e-20, 5.0, 0.0, 1, 15683.925454365775858},                       // mpmath
    {"tq", 1e-10, 5.0, 0.0, 1, 156.82559270889431634},                       // mpmath
    {"tq", 0.025, 5.0, 0.0, 1, 2.570581835636315469},                        // mpmath
    {"tq", 0.4999999, 5.0, 0.0, 1, 2.6343055242160601652e-7},                // mpmath
    {"tq", 1e-100, 10.0, 0.0, 1, 25645257189.481978229},                     // mpmath
    {"tq", 0.4999999, 10.0, 0.0, 1, 2.569978035004424955e-7},                // mpmath
    {"tq", 1e-100, 30.0, 0.0, 1, 10810.645001143975864},                     // mpmath
    {"tq", 1e-20, 30.0, 0.0, 1, 22.658878371940183115},                      // mpmath
    {"tq", 1e-10, 30.0, 0.0, 1, 9.377489780407143181},                       // mpmath
    {"tq", 0.0001, 30.0, 0.0, 1, 4.2339859572720210985},                     // mpmath
    {"tq", 0.2, 30.0, 0.0, 1, 0.85376726147129758626},                       // mpmath
    {"tq", 0.25, 30.0, 0.0, 1, 0.68275569332129255301},                      // mpmath
    {"tq", 0.3, 30.0, 0.0, 1, 0.53001900390650450976},                       // mpmath
    {"tq", 0.45, 30.0, 0.0, 1, 0.126729613132073566},                        // mpmath
    {"tq", 0.4999999, 30.0, 0.0, 1, 2.5276002261960694582e-7},               // mpmath
    {"tq", 1e-10, 100.0, 0.0, 1, 7.0833754814007224578},                     // mpmath
    {"ct", 992928.9321881345, 1000000.0, 0, 0, 2.7023027943305786165e-7},    // mpmath series
    {"ct", 9977639.320225002, 10000000.0, 0, 0, 2.8137275693898224614e-7},   // mpmath series
    {"ct", 9964222.912360003, 10000000.0, 0, 0, 5.7629368604245802787e-16},  // mpmath series
    {"ct", 99929289.32188134, 100000000.0, 0, 0, 2.8497357478030863035e-7},  // mpmath series
    {"tt", -10.0, 10000000.0, 0.0, 1, 1.0},                                  // mpmath
    {"tt", -3.0, 10000000.0, 0.0, 1, 0.99865009864448141937},                // mpmath
    {"tt", 2.0, 10000000.0, 0.0, 1, 0.02275014544592147664},                 // mpmath
    {"tt", 5.0, 10000000.0, 0.0, 1, 2.866564037504269496e-7},                // mpmath
    {"tt", 30.0, 10000000.0, 0.0, 1, 5.0073068454089001109e-198},            // mpmath
    {"tq", 1e-100, 100000000.0, 0.0, 1, 21.273477682947938331},              // mpmath
    {"tq", 1e-10, 100000000.0, 0.0, 1, 6.3613415618629850363},               // mpmath
    {"tq", 0.025, 100000000.0, 0.0, 1, 1.959964008262766797},                // mpmath
    {"tq", 0.3, 100000000.0, 0.0, 1, 0.52440051437956207639},                // mpmath
    {"tt", -10.0, 1000000000.0, 0.0, 1, 1.0},                                // mpmath
    {"tt", -3.0, 1000000000.0, 0.0, 1, 0.99865010193513104217},              // mpmath
    {"tt", 2.0, 1000000000.0, 0.0, 1, 0.022750132083156623547},              // mpmath
    {"tt", 5.0, 1000000000.0, 0.0, 1, 2.8665162019758142154e-7},             // mpmath
    {"tt", 30.0, 1000000000.0, 0.0, 1, 4.9077098439837308162e-198},          // mpmath
    {"tt", -10.0, 2147483647.0, 0.0, 1, 1.0},                                // mpmath
    {"tt", -3.0, 2147483647.0, 0.0, 1, 0.99865010195289185364},              // mpmath
    {"tt", 2.0, 2147483647.0, 0.0, 1, 0.022750132011032964667},              // mpmath
    {"tt", 5.0, 2147483647.0, 0.0, 1, 2.8665159437919563425e-7},             // mpmath
    {"tt", 30.0, 2147483647.0, 0.0, 1, 4.9071776620667977541e-198},          // mpmath
    {"tq", 1e-100, 2147483647.0, 0.0, 1, 21.273454684231657826},             // mpmath
    {"tq", 1e-10, 2147483647.0, 0.0, 1, 6.3613409331125029861},              // mpmath
    {"tq", 0.025, 2147483647.0, 0.0, 1, 1.9599639856447290878},              // mpmath
    {"tq", 0.3, 2147483647.0, 0.0, 1, 0.52440051278587709001},               // mpmath
    {"ft", 0.01, 1000000.0, 0.5, 1, 0.99999999999966679591},                 // mpmath
    {"ft", 10.0, 1000000.0, 0.5, 1, 0.43651782728505896386},                 // mpmath
    {"ft", 0.3, 1.0, 1000000.0, 1, 0.58388254301781474507},                  // mpmath
    {"ft", 3.0, 1.0, 1000000.0, 1, 0.083264825024210009201},                 // mpmath
    {"ft", 0.3, 5.0, 1000000.0, 1, 0.91306968471989791718},                  // mpmath
    {"ft", 3.0, 5.0, 1000000.0, 1, 0.01036272247480148999},                  // mpmath
    {"ft", 0.992, 1000000.0, 1000000.0, 1, 0.99997041284265963664},          // mpmath quadrature
    {"ft", 1.001, 1000000.0, 1000000.0, 1, 0.30862554957109747196},          // mpmath quadrature
    {"ft", 1.012, 1000000.0, 1000000.0, 1, 1.2286787603662461412e-9},        // mpmath quadrature
    {"ft", 0.9953095842401766, 1000000.0, 100000.0, 1,
     0.84237666593912815308},  // mpmath quadrature
    {"ft", 1.0140712472794704, 1000000.0, 100000.0, 1,
     0.0014786702535398779447},                                                 // mpmath quadrature
    {"ft", 0.9431493183857924, 1000000.0, 10000.0, 1, 0.99998426557791392233},  // mpmath quadrature
    {"ft", 1.007106335201776, 1000000.0, 10000.0, 1, 0.3110029837411238353},    // mpmath quadrature
    {"ft", 1.0852760224213114, 1000000.0, 10000.0, 1, 6.84668427478061462e-9},  // mpmath quadrature
    {"ft", 0.9683456164173112, 1000000.0, 2000.0, 1, 0.84898855223021288995},   // mpmath quadrature
    {"ft", 1.0949631507480664, 1000000.0, 2000.0, 1,
     0.0024551124916742307308},                                                // mpmath quadrature
    {"ft", 0.8965656407828295, 3000.0, 1000000.0, 1, 0.99998253366866437279},  // mpmath quadrature
    {"ft", 1.0129292949021462, 3000.0, 1000000.0, 1, 0.30628318793745157682},  // mpmath quadrature
    {"ft", 1.1551515388257558, 3000.0, 1000000.0, 1,
     5.2435688268325127593e-9},  // mpmath quadrature
};

double computed(const Reference& r) {
  const bool upper = r.upper != 0;
  if (r.kind == "nt") return pd::normal_tail(r.a, upper);
  if (r.kind == "nq") return pd::normal_upper_quantile(r.a);
  if (r.kind == "tt") return pd::student_t_tail(r.a, r.b, upper);
  if (r.kind == "tq") return pd::student_t_upper_quantile(r.a, r.b);
  if (r.kind == "ct") return pd::chisq_tail(r.a, r.b, upper);
  if (r.kind == "cq") return pd::chisq_upper_quantile(r.a, r.b);
  return pd::f_tail(r.a, r.b, r.c, upper);
}

TEST(DoublePrecision, WithinOneInTenBillionOfTheReferences) {
  for (const Reference& r : kReferences) {
    const double v = computed(r);
    EXPECT_LE(std::fabs(v - r.value), 1e-10 * std::fabs(r.value))
        << r.kind << " " << r.a << " " << r.b << " " << r.c << " " << r.upper << ": " << v;
  }
}

// The two incomplete functions where their methods change, beyond the d.f.
// the modes accept too (the dialogues take them there): the incomplete gamma
// by Temme's expansion from shape 1e4, far into both tails, and the
// incomplete beta by BGRAT with the smaller shape in the thousands, on both
// sides of its gamma variable's mean (below it the small I_y(b, a) by the
// fraction, never 1 less the expansion, which missed by 1e-8 relative).
// References: the gamma series and Legendre's fraction summed at 34 digits,
// and I_y(b, a) = y^b (1 - y)^a / (b B(b, a)) 2F1(a + b, 1; b + 1; y) summed
// at 60 digits, with mpmath 1.3.0; y = 1 - x is the argument given exactly.
TEST(DoublePrecision, IncompleteFunctionsWhereTheirMethodsChange) {
  const struct {
    double a, x;
    bool upper;
    double value;
  } gamma_cases[] = {
      {20000.0, 17171.57287525381, false, 1.8658524949890340308e-98},
      {20000.0, 19292.893218813453, false, 2.1205211754198314496e-7},
      {20000.0, 20707.106781186547, true, 3.8148073381669325059e-7},
      {20000.0, 24242.640687119285, true, 3.684207285950743217e-174},
      {500000.0, 478786.7965644036, false, 9.5734075792408469024e-204},
      {500000.0, 500353.55339059327, true, 0.30841306850485618322},
      {500000.0, 524748.7373415292, true, 3.2761665103347841382e-260},
      {50000000.0, 49929289.32188135, false, 7.2687198106605500037e-24},
      {50000000.0, 50141421.35623731, true, 4.0117851819626554728e-89},
  };
  for (const auto& c : gamma_cases) {
    const double v = pd::incomplete_gamma(c.a, c.x, c.upper);
    EXPECT_LE(std::fabs(v - c.value), 1e-11 * c.value) << c.a << " " << c.x << ": " << v;
  }
  // I_y(b, a) below the mean (small_side), I_x(a, b) above it.
  const struct {
    double a, b, y;
    bool small_side;
    double value;
  } beta_cases[] = {
      {1e8, 1000.0, 8.735007153984199e-06, true, 1.5119841704885891081e-5},
      {1e8, 1000.0, 1.0632345899393256e-05, false, 0.024429887317733513203},
      {1e9, 50000.0, 4.955031998292554e-05, true, 0.022508136478431140606},
      {1e9, 50000.0, 5.089185985293666e-05, false, 3.4765799039810402478e-5},
  };
  for (const auto& c : beta_cases) {
    const double v = c.small_side ? pd::incomplete_beta(c.b, c.a, c.y, 1.0 - c.y)
                                  : pd::incomplete_beta(c.a, c.b, 1.0 - c.y, c.y);
    EXPECT_LE(std::fabs(v - c.value), 1e-11 * c.value)
        << c.a << " " << c.b << " " << c.y << ": " << v;
  }
}

TEST(DoublePrecision, OutsideTheDomainIsNotANumber) {
  EXPECT_TRUE(std::isnan(pd::normal_upper_quantile(0.0)));
  EXPECT_TRUE(std::isnan(pd::normal_upper_quantile(1.0)));
  EXPECT_TRUE(std::isnan(pd::student_t_tail(1.0, 0.0, true)));
  EXPECT_TRUE(std::isnan(pd::chisq_upper_quantile(0.5, -1.0)));
  EXPECT_TRUE(std::isnan(pd::f_tail(1.0, 0.0, 1.0, true)));
  EXPECT_EQ(pd::chisq_tail(-1.0, 3.0, true), 1.0);
  EXPECT_EQ(pd::f_tail(0.0, 3.0, 4.0, true), 1.0);
}

}  // namespace

namespace probability::double_precision {
namespace {

// Binomial probabilities: exact counts over 2^n, and values of
// C(n, x) p^x (1 - p)^(n - x) from mpmath 1.2.1 at 40 digits.
TEST(DoublePrecision, BinomialProbabilities) {
  const struct {
    double x, n, p, expected;
  } cases[] = {
      {3, 10, 0.5, 120.0 / 1024.0},
      {500, 1000, 0.5, 0.025225018178360801907},
      {2500, 5000, 0.5, 0.011283227495479843571},
      {7, 100, 0.3, 1.3749650669459438782e-8},
      {0, 50, 0.25, 5.6632165642693762467e-7},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(binomial_probability(c.x, c.n, c.p), c.expected, 1e-13 * c.expected)
        << c.x << " of " << c.n;
  }
  EXPECT_EQ(binomial_probability(1, 100000, 0.5), 0.0);  // 1e-30098: below the double range
  EXPECT_TRUE(std::isnan(binomial_probability(11, 10, 0.5)));
  EXPECT_TRUE(std::isnan(binomial_probability(1.5, 10, 0.5)));
}

}  // namespace
}  // namespace probability::double_precision
