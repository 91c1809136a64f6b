// The one-command text output's lines after the dialogue's: the figures its
// fields hide, given in full, and the conventions the dialogue's lines do not
// name; and the conventions' figures beside R's (tests/conventions_against_r.R
// prints every R value written here).
#include "onecommand/hidden_figures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/testing/session.h"
#include "mulberan/mulberan.h"
#include "one_command_run.h"
#include "strict_json.h"

namespace mulberan {
namespace {

using console::testing::CommandRun;
using testing::Json;
using testing::StrictJson;

using testing::run_words;
using testing::scratch;
using testing::scratch_file;

// The fields as the console writes them, one value a record.
std::vector<std::string> written_fields(const std::string& descriptor,
                                        const std::vector<float>& values) {
  std::istringstream no_answers;
  std::ostringstream screen;
  console::Console console(no_answers, screen, screen, {}, false);
  const std::string text = "(1X," + descriptor + ")";  // the blank: carriage control
  const console::RuntimeFormatTable format(text);
  console::run_dialogue(console, [&](console::Console& c) {
    for (const float v : values) {
      const console::Value value(v);
      console::write_formatted(c.user(), format.view(), std::span<const console::Value>(&value, 1));
    }
  });
  std::vector<std::string> fields;
  std::istringstream lines(screen.str());
  for (std::string line; std::getline(lines, line);) fields.push_back(line);
  return fields;
}

// The decision without writing agrees with the console's own editing of every
// real field of the program's formats, over values spread on a log scale and
// at the halves where a last digit rounds up or a field fills.
TEST(HiddenFigures, AgreeWithTheConsolesFields) {
  std::vector<float> values = {0.0f,         FLT_MAX,      -FLT_MAX,
                               FLT_MIN,      FLT_TRUE_MIN, std::numeric_limits<float>::infinity(),
                               std::nanf("")};
  for (int e = -40; e <= 38; ++e) {
    for (const double m : {1.0, 1.234567, 4.999999, 5.0, 5.000001, 9.99995, 9.999999}) {
      const auto v = static_cast<float>(m * std::pow(10.0, e));
      values.push_back(v);
      values.push_back(-v);
    }
  }
  for (const char* descriptor :
       {"F8.5", "F7.4", "F7.5", "F6.4", "F5.3", "F4.1", "F7.3", "F8.3", "F8.4", "G11.4", "G12.5"}) {
    const std::vector<std::string> fields = written_fields(descriptor, values);
    ASSERT_EQ(fields.size(), values.size());
    const onecommand::EditField field = onecommand::edit_field(descriptor);
    for (std::size_t k = 0; k < values.size(); ++k) {
      const std::string& text = fields[k];
      onecommand::FieldShows shown = onecommand::FieldShows::figure;
      if (text.find_first_not_of('*') == std::string::npos) {
        shown = onecommand::FieldShows::asterisks;
      } else if (values[k] != 0.0f && text.find_first_of("123456789") == std::string::npos) {
        shown = onecommand::FieldShows::zeros;
      }
      EXPECT_EQ(onecommand::single_field_shows(values[k], field), shown)
          << descriptor << " of " << values[k] << " written '" << text << "'";
    }
  }
}

// The lines after the dialogue's, for each analysis: every figure that its
// field shows as zeros or asterisks, to 4 significant digits, and nothing for
// figures shown. Expected figures from R (the script) or by hand.
TEST(HiddenFigures, GivenInFullAfterTheDialoguesLines) {
  const std::string table = scratch_file("sure.csv", "100,0\n0,100\n");
  const std::string stratum = scratch_file("stratum.csv", "1000,1,1,1000\n");
  const std::string groups = scratch_file("groups.csv", "1,100000\n50,100\n90,100\n");
  const struct {
    std::vector<std::string> words;
    std::string hidden;  // the lines after the last empty line
  } cases[] = {
      {{"normal", "--z", "6.5"}, "Upper tail 4.016e-11\nTwo-tailed 8.032e-11\n"},
      {{"chisq", "--x", "100", "--df", "1"}, "P-value (upper tail) 1.524e-23\n"},
      // (2/pi) atan(1/sqrt(F)) for 1 and 1 d.f.
      {{"f", "--f", "1e12", "--df1", "1", "--df2", "1"}, "P-value (upper tail) 6.366e-07\n"},
      // 1/(pi p) for 1 d.f., beyond the float range of the G12.5 field.
      {{"t", "--p", "1e-149", "--df", "1"}, "Percentile 3.183e+148\n"},
      {{"table", table}, "P-value 2.088e-45\nP-value (Yates) 1.543e-44\n"},
      // The P-value lies below the double range: a true 0 is not hidden.
      {{"mantel-haenszel", stratum, "--level", "0.9999"},
       "Confidence level, % 9.999e+01\nLower limit 4.067e+03\nUpper limit 2.459e+08\n"},
      {{"mcnemar", "--counts", "40,0"}, "P-value 6.984e-10\n"},
      // A P-value below the float range is hidden as zeros all the same.
      {{"correlation", "--r", "0.9,0.1", "--n", "1000,1000"}, "P-value 4.849e-206\n"},
      {{"correlation", "--r", "0.5", "--n", "20", "--level", "0.0001"},
       "Confidence level, % 1.000e-02\n"},
      {{"bartholomew", groups}, "Chi-square statistic 7.529e+04\nFitted proportion 1 1.000e-05\n"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run_words(c.words);
    EXPECT_EQ(r.status, 0) << c.words.front() << r.err;
    const std::size_t apart = r.out.rfind("\n\n");
    ASSERT_NE(apart, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(apart + 2), c.hidden) << r.out;
  }
  // Figures all shown: the dialogue's lines alone.
  EXPECT_EQ(run_words({"normal", "--z", "1.96"}).out,
            "\n                        Upper tail =   .0250\n"
            "                        Lower tail =   .9750\n"
            "                        Two-tailed =   .0500\n");
}

// Each convention named in JSON, beside the figures it makes.
TEST(HiddenFigures, ConventionsNamedInJson) {
  const std::string strata = scratch_file("strata.csv", "12,8,6,14\n9,11,4,16\n15,5,7,13\n");
  const std::string two = scratch_file("two.csv", "10,20\n30,40\n");
  const struct {
    std::vector<std::string> words;
    const char* key;
    const char* value;
  } cases[] = {
      {{"mcnemar", "--counts", "10,2"}, "correction", "continuity"},
      {{"mantel-haenszel", strata}, "correction", "continuity"},
      {{"mantel-haenszel", strata}, "interval", "woolf"},
      {{"table", two}, "yates_correction", "continuity"},
      {{"correlation", "--r", "0.5", "--n", "20"}, "interval", "fisher_z_series"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.end(), {"--format", "json"});
    const CommandRun r = run_words(words);
    Json json;
    ASSERT_TRUE(StrictJson::parse(r.out, json)) << r.out;
    EXPECT_EQ(json[c.key].text, c.value) << c.words.front() << " " << c.key;
  }
}

void expect_relative(double value, double expected, double tolerance, const char* what) {
  EXPECT_LE(std::fabs(value - expected), tolerance * std::fabs(expected))
      << what << ": " << value << " against " << expected;
}

// Where the figures agree with R and where, by their conventions, they differ.
TEST(HiddenFigures, ConventionsBesideR) {
  const std::string strata = scratch_file("strata.csv", "12,8,6,14\n9,11,4,16\n15,5,7,13\n");
  std::vector<std::string> words = {"mantel-haenszel", strata, "--format", "json"};
  Json json;
  ASSERT_TRUE(StrictJson::parse(run_words(words).out, json));
  // mantelhaen.test(correct = TRUE): the same statistic, P and estimate.
  expect_relative(json["statistic"].number, 11.0551181102362, 1e-12, "MH statistic");
  expect_relative(json["p_value"].number, 0.000884427115341779, 1e-10, "MH P");
  expect_relative(json["odds_ratio"].number, 3.99212598425197, 1e-12, "MH estimate");
  // Woolf's interval, exp(L -+ z/sqrt(sum w)), from R by hand; mantelhaen.test
  // gives (1.82505006275540, 8.73240148277274) about the estimate.
  expect_relative(json["lower"].number, 1.82277837108035, 1e-12, "Woolf lower");
  expect_relative(json["upper"].number, 8.75547640077279, 1e-12, "Woolf upper");

  // mcnemar.test(correct = TRUE): the same.
  words = {"mcnemar", "--counts", "10,2", "--format", "json"};
  json = Json();
  ASSERT_TRUE(StrictJson::parse(run_words(words).out, json));
  expect_relative(json["statistic"].number, 4.08333333333333, 1e-12, "McNemar");
  expect_relative(json["p_value"].number, 0.0433081428107919, 1e-10, "McNemar P");

  // chisq.test(correct = TRUE) clamps |O - E| - 1/2 at 0; here it is not
  // clamped: the same where |ad - bc|/n >= 1/2, not below.
  const struct {
    const char* name;
    const char* counts;
    double yates;
  } tables[] = {
      {"wide.csv", "10,20\n30,40\n", 0.446428571428571},  // chisq.test the same
      {"near.csv", "5,5\n5,6\n", 0.052499999999999977},   // chisq.test 0; sum(...) in R
  };
  for (const auto& t : tables) {
    words = {"table", scratch_file(t.name, t.counts), "--format", "json"};
    json = Json();
    ASSERT_TRUE(StrictJson::parse(run_words(words).out, json));
    expect_relative(json["yates_chisq"].number, t.yates, 1e-12, t.name);
  }

  // cor.test's interval, tanh(z -+ u/sqrt(n - 3)), is (0.0738105744074102,
  // 0.7717607064299188) at r = .5, n = 20; the series gives a narrower one.
  words = {"correlation", "--r", "0.5", "--n", "20", "--format", "json"};
  json = Json();
  ASSERT_TRUE(StrictJson::parse(run_words(words).out, json));
  expect_relative(json["lower"].number, 0.070315426651747109981, 1e-12, "series lower");
  expect_relative(json["upper"].number, 0.76169426119161919564, 1e-12, "series upper");
  // --interval normal is cor.test's.
  words.insert(words.end(), {"--interval", "normal"});
  json = Json();
  ASSERT_TRUE(StrictJson::parse(run_words(words).out, json));
  EXPECT_EQ(json["interval"].text, "fisher_z_normal");
  expect_relative(json["lower"].number, 0.0738105744074102, 1e-12, "normal lower");
  expect_relative(json["upper"].number, 0.7717607064299188, 1e-12, "normal upper");
}

TEST(HiddenFigures, NormalIntervalOfACorrelation) {
  EXPECT_EQ(run_words({"correlation", "--r", "0.5", "--n", "20", "--interval", "normal"}).out,
            "The 95.0-% confidence interval is (  .0738,   .7718)\n"
            "\nThe interval is the normal approximation z +- u/sqrt(n - 3) for Fisher's z.\n");
  const CommandRun few =
      run_words({"correlation", "--r", "0.5", "--n", "3", "--interval", "normal"});
  EXPECT_EQ(few.status, 1);
  EXPECT_EQ(few.out, "");
  EXPECT_EQ(few.err,
            "mulberan: 3 or fewer observations: the normal interval has no standard error\n");
  const struct {
    std::vector<std::string> words;
    const char* message;
  } misuses[] = {
      {{"correlation", "--r", "0.5", "--n", "20", "--interval", "wide"},
       "mulberan: --interval takes series or normal, not 'wide'\n"},
      {{"correlation", "--r", "0.5,0.3", "--n", "20,30", "--interval", "normal"},
       "mulberan: --interval goes with one coefficient\n"},
  };
  for (const auto& m : misuses) {
    const CommandRun r = run_words(m.words);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), m.message);
  }
}

}  // namespace
}  // namespace mulberan
