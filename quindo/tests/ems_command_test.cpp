// The table of one model in one command: the F-test denominators of
// textbook designs, the dialogue's statements character for character, the
// CSV read back, and every option's misfit.
#include "quindo/ems_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/help_text.h"
#include "console/testing/session.h"
#include "onecommand/csv_records.h"
#include "quindo/quindo.h"

namespace quindo {
namespace {

using console::testing::CommandRun;

CommandRun run_command(const std::vector<std::string>& words) {
  return console::testing::run_command([&words] { return run_ems_command(words); });
}

struct Design {
  const char* name;
  std::vector<std::string> words;
  // For each term in model order, the error term last: "TERM: F test".
  std::vector<std::string> tests;
};

// The F tests of textbook designs, written from the textbook rules for
// balanced designs with the restricted mixed model (a random term crossed
// with a fixed factor sums to zero over the fixed factor's levels): a term
// is tested against the term whose expected mean square is its own without
// its own component; where none is, the quasi-F denominator is the
// combination of mean squares whose expectation that is.
const Design kTextbookDesigns[] = {
    {"two factors, A fixed and B random (mixed model)",
     {"--model", "A + B + AB", "--levels", "A=3,B=4", "--random", "B", "--replicates", "2"},
     {"A: F = MS(A) / MS(AB)", "B: F = MS(B) / MS(error)", "AB: F = MS(AB) / MS(error)",
      "error: no test (the error term)"}},
    {"two factors, both random",
     {"--model", "A+B+AB", "--levels", "A=3,B=4", "--random", "A,B", "--replicates", "2"},
     {"A: F = MS(A) / MS(AB)", "B: F = MS(B) / MS(AB)", "AB: F = MS(AB) / MS(error)",
      "error: no test (the error term)"}},
    {"two factors, both fixed",
     {"--model", "A+B+AB", "--levels", "A=3,B=4", "--fixed", "A,B", "--replicates", "2"},
     {"A: F = MS(A) / MS(error)", "B: F = MS(B) / MS(error)", "AB: F = MS(AB) / MS(error)",
      "error: no test (the error term)"}},
    {"B random nested within fixed A",
     {"--model", "A + B(A)", "--levels", "A=3,B=4", "--random", "B", "--replicates", "2"},
     {"A: F = MS(A) / MS(B(A))", "B(A): F = MS(B(A)) / MS(error)",
      "error: no test (the error term)"}},
    {"three-stage nested, all random",
     {"--model", "A + B(A) + C(AB)", "--levels", "A=2,B=3,C=2", "--fixed", "", "--replicates", "3"},
     {"A: F = MS(A) / MS(B(A))", "B(A): F = MS(B(A)) / MS(C(AB))",
      "C(AB): F = MS(C(AB)) / MS(error)", "error: no test (the error term)"}},
    {"split plot: subjects S within fixed A, fixed B within subject",
     {"--model", "A + S(A) + B + AB + BS(A)", "--levels", "A=2,S=5,B=3", "--random", "S",
      "--replicates", "2"},
     {"A: F = MS(A) / MS(S(A))", "S(A): F = MS(S(A)) / MS(error)", "B: F = MS(B) / MS(BS(A))",
      "AB: F = MS(AB) / MS(BS(A))", "BS(A): F = MS(BS(A)) / MS(error)",
      "error: no test (the error term)"}},
    {"split plot in random blocks R: whole plots A, subplots B",
     {"--model", "R + A + RA + B + RB + AB + RAB", "--levels", "R=4,A=2,B=3", "--random", "R",
      "--replicates", "2"},
     {"R: F = MS(R) / MS(error)", "A: F = MS(A) / MS(RA)", "RA: F = MS(RA) / MS(error)",
      "B: F = MS(B) / MS(RB)", "RB: F = MS(RB) / MS(error)", "AB: F = MS(AB) / MS(RAB)",
      "RAB: F = MS(RAB) / MS(error)", "error: no test (the error term)"}},
    {"three factors, all random",
     {"--model", "A+B+C+AB+AC+BC+ABC", "--levels", "A=2,B=3,C=4", "--random", "A,B,C",
      "--replicates", "2"},
     {"A: no exact test; quasi-F = MS(A) / (MS(AB) + MS(AC) - MS(ABC))",
      "B: no exact test; quasi-F = MS(B) / (MS(AB) + MS(BC) - MS(ABC))",
      "C: no exact test; quasi-F = MS(C) / (MS(AC) + MS(BC) - MS(ABC))", "AB: F = MS(AB) / MS(ABC)",
      "AC: F = MS(AC) / MS(ABC)", "BC: F = MS(BC) / MS(ABC)", "ABC: F = MS(ABC) / MS(error)",
      "error: no test (the error term)"}},
    {"three factors, A fixed, B and C random",
     {"--model", "A+B+C+AB+AC+BC+ABC", "--levels", "A=2,B=3,C=4", "--fixed", "A", "--replicates",
      "2"},
     {"A: no exact test; quasi-F = MS(A) / (MS(AB) + MS(AC) - MS(ABC))", "B: F = MS(B) / MS(BC)",
      "C: F = MS(C) / MS(BC)", "AB: F = MS(AB) / MS(ABC)", "AC: F = MS(AC) / MS(ABC)",
      "BC: F = MS(BC) / MS(error)", "ABC: F = MS(ABC) / MS(error)",
      "error: no test (the error term)"}},
};

EmsRequest request_of(const std::vector<std::string>& words) {
  EmsRequest request;
  std::string message;
  EXPECT_EQ(parse_ems_options(words, request, message), onecommand::Parse::run) << message;
  return request;
}

// Each term's test, "NAME: TEXT", as the design expects.
void expect_tests(const Design& design) {
  EmsResult result;
  std::string message;
  ASSERT_EQ(make_ems_table(request_of(design.words), result, message), Modelled::model)
      << design.name << ": " << message;
  std::vector<std::string> tests;
  for (std::int32_t t = 1; t <= result.model.term_count; ++t) {
    tests.push_back(term_name(result.model, t) + ": " +
                    test_text(result.model, t, result.tests[static_cast<std::size_t>(t)]));
  }
  EXPECT_EQ(tests, design.tests) << design.name;
}

TEST(EmsCommand, TextbookDenominators) {
  for (const Design& design : kTextbookDesigns) {
    expect_tests(design);
  }
}

// With one observation per cell the error has no degrees of freedom: the
// split plot as usually run (one observation per subject and treatment) has
// no test of S(A) or of BS(A), and every term of the two-factor model with
// both factors fixed is untestable; tests against other terms stand. In
// CSV and JSON the test is "error without degrees of freedom", with no
// denominator.
TEST(EmsCommand, OneReplicateLeavesTheErrorWithoutDegreesOfFreedom) {
  const std::string none =
      "no test: with one observation per cell the error has no degrees of freedom";
  const Design designs[] = {
      {"split plot, one observation per cell",
       {"--model", "A + S(A) + B + AB + BS(A)", "--levels", "A=2,S=5,B=3", "--random", "S",
        "--replicates", "1"},
       {"A: F = MS(A) / MS(S(A))", "S(A): " + none, "B: F = MS(B) / MS(BS(A))",
        "AB: F = MS(AB) / MS(BS(A))", "BS(A): " + none, "error: no test (the error term)"}},
      {"two factors fixed, one observation per cell",
       {"--model", "A+B+AB", "--levels", "A=3,B=4", "--fixed", "A,B", "--replicates", "1"},
       {"A: " + none, "B: " + none, "AB: " + none, "error: no test (the error term)"}},
      {"three random factors, one observation per cell: the quasi-F stands",
       {"--model", "A+B+C+AB+AC+BC+ABC", "--levels", "A=2,B=3,C=4", "--random", "A,B,C",
        "--replicates", "1"},
       {"A: no exact test; quasi-F = MS(A) / (MS(AB) + MS(AC) - MS(ABC))",
        "B: no exact test; quasi-F = MS(B) / (MS(AB) + MS(BC) - MS(ABC))",
        "C: no exact test; quasi-F = MS(C) / (MS(AC) + MS(BC) - MS(ABC))",
        "AB: F = MS(AB) / MS(ABC)", "AC: F = MS(AC) / MS(ABC)", "BC: F = MS(BC) / MS(ABC)",
        "ABC: " + none, "error: no test (the error term)"}},
      // Without ABC, the three random factors' main effects are tested by
      // MS(AB) + MS(AC) - MS(error) (sigma^2 + nc AB + nb AC, by hand):
      // that combination holds the error, so with one replicate none.
      {"three random factors without ABC, two observations per cell",
       {"--model", "A+B+C+AB+AC+BC", "--levels", "A=2,B=3,C=4", "--random", "A,B,C", "--replicates",
        "2"},
       {"A: no exact test; quasi-F = MS(A) / (MS(AB) + MS(AC) - MS(error))",
        "B: no exact test; quasi-F = MS(B) / (MS(AB) + MS(BC) - MS(error))",
        "C: no exact test; quasi-F = MS(C) / (MS(AC) + MS(BC) - MS(error))",
        "AB: F = MS(AB) / MS(error)", "AC: F = MS(AC) / MS(error)", "BC: F = MS(BC) / MS(error)",
        "error: no test (the error term)"}},
      {"three random factors without ABC, one observation per cell",
       {"--model", "A+B+C+AB+AC+BC", "--levels", "A=2,B=3,C=4", "--random", "A,B,C", "--replicates",
        "1"},
       {"A: " + none, "B: " + none, "C: " + none, "AB: " + none, "AC: " + none, "BC: " + none,
        "error: no test (the error term)"}},
  };
  for (const Design& design : designs) {
    expect_tests(design);
  }
  std::vector<std::string> words = kTextbookDesigns[2].words;  // both fixed
  words.back() = "1";
  words.insert(words.end(), {"--format", "csv"});
  const CommandRun csv = run_command(words);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("\nAB,1*error + 1*AB,error without degrees of freedom,,\n"),
            std::string::npos)
      << csv.out;
  words.back() = "json";
  const CommandRun json = run_command(words);
  EXPECT_NE(json.out.find("\"test\": \"error without degrees of freedom\",\n      "
                          "\"denominator\": null"),
            std::string::npos)
      << json.out;
}

// A combination whose coefficients are not all 1: in A + B + AB + C(AB),
// with A and B random and C random within the cells, the expectation of
// MS(A) less A's component is σ² + n σ²C(AB) + nc σ²AB, which is MS(AB)'s
// own: an exact test. Four random factors crossed give every main effect a
// combination of three two-factor, three three-factor and the four-factor
// mean squares, by inclusion and exclusion.
TEST(EmsCommand, LargerCombinations) {
  EmsResult nested;
  std::string message;
  ASSERT_EQ(make_ems_table(request_of({"--model", "A+B+AB+C(AB)", "--levels", "A=2,B=3,C=2",
                                       "--random", "A,B,C", "--replicates", "2"}),
                           nested, message),
            Modelled::model);
  EXPECT_EQ(test_text(nested.model, 1, nested.tests[1]), "F = MS(A) / MS(AB)");

  EmsResult four;
  ASSERT_EQ(make_ems_table(
                request_of({"--model", "A+B+C+D+AB+AC+AD+BC+BD+CD+ABC+ABD+ACD+BCD+ABCD", "--levels",
                            "A=2,B=2,C=3,D=2", "--random", "A,B,C,D", "--replicates", "2"}),
                four, message),
            Modelled::model);
  EXPECT_EQ(combination_text(four.model, four.tests[1]),
            "MS(AB) + MS(AC) + MS(AD) - MS(ABC) - MS(ABD) - MS(ACD) + MS(ABCD)");
  // AB: AB's statement less its own is ABC + ABD - ABCD's combination.
  EXPECT_EQ(combination_text(four.model, four.tests[5]), "MS(ABC) + MS(ABD) - MS(ABCD)");
}

// The statements of a one-command table are the dialogue's, character for
// character, for the same model, levels, kinds and replicates.
TEST(EmsCommand, StatementsAreTheDialogues) {
  const struct {
    std::string answers;  // model, levels, kinds, replicates
    std::vector<std::string> words;
  } cases[] = {
      {"A + B(A) + C + AC + B(A)C\n3\n4\n2\nF\nR\nF\n2\n",
       {"--model", "A + B(A) + C + AC + B(A)C", "--levels", "A=3,B=4,C=2", "--random", "B",
        "--replicates", "2"}},
      {"A+B+C+AB+AC+BC+ABC\n2\n3\n4\nR\nR\nR\n2\n",
       {"--model", "A+B+C+AB+AC+BC+ABC", "--levels", "A=2,B=3,C=4", "--random", "A,B,C",
        "--replicates", "2"}},
      {"AB + A + B, ABCDEFGHIJ\n0\n-3\nr\nf\n1\n",
       {"--model", "AB + A + B, ABCDEFGHIJ", "--levels", "A=0,B=-3", "--random", "A", "--fixed",
        "B", "--replicates", "1"}},
      {"a + A + aA + B(aA)\n5\n6\n7\nF\nR\nR\n123456\n",
       {"--model=a + A + aA + B(aA)", "--levels=a=5,A=6,B=7", "--fixed=a", "--replicates=123456"}},
  };
  for (const auto& c : cases) {
    console::testing::Session session("N\n" + c.answers + "N\n");
    ASSERT_EQ(session.run(run_quindo_session), 0);
    const std::string screen = session.screen.str();
    const std::size_t from = screen.find("\n", screen.find("observations per cell:")) + 1;
    const std::size_t to = screen.rfind("\nDo you wish to continue?");
    const std::string statements = screen.substr(from, to - from);

    EmsResult result;
    std::string message;
    ASSERT_EQ(make_ems_table(request_of(c.words), result, message), Modelled::model) << message;
    EXPECT_EQ(result.listing, statements) << c.answers;
    const CommandRun text = run_command(c.words);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(
        text.out.starts_with(statements + "\nF tests from the expected mean squares above:\n"))
        << text.out;
  }
}

// The models the dialogue refuses are refused with its message.
TEST(EmsCommand, RefusedModels) {
  const struct {
    std::string model;
    std::string message;
  } cases[] = {
      {"A+B+C+D+E+F+G+H+I+J+K", "--model: ONLY 10 FACTORS ARE ALLOWED IN THE MODEL."},
      {"A + B)A", "--model: A FACTOR LETTER FOLLOWS AN UNMATCHED ')' IN THE MODEL."},
      {std::string(60, '+'), "--model: ONLY 49 TERMS ARE ALLOWED IN THE MODEL."},
      {std::string(80, 'A'), "--model is longer than the 79 characters of a model line"},
      {"A + B + A",
       "--model declares the factor A twice, so its options could not tell the two "
       "apart"},
  };
  for (const auto& c : cases) {
    // Whatever the dialogue would ask after the refusal is not looked at.
    const CommandRun r =
        run_command({"--model", c.model, "--levels", "A=2", "--random", "A", "--replicates", "2"});
    EXPECT_EQ(r.status, 2) << c.model;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quindo: " + c.message + "\n");
  }
  // Coefficients past the 64-bit range (the dialogue shows ****) are not
  // given as figures.
  const CommandRun huge =
      run_command({"--model", "A+B+C", "--levels", "A=2147483647,B=2147483647,C=2147483647",
                   "--random", "A,B,C", "--replicates", "2147483647"});
  EXPECT_EQ(huge.status, 2);
  EXPECT_EQ(huge.out, "");
  EXPECT_EQ(huge.err,
            "quindo: --levels and --replicates give a coefficient beyond the 64-bit range\n");

  // The dialogue shows the same words for the same model.
  console::testing::Session session("N\nA+B+C+D+E+F+G+H+I+J+K\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n");
  session.run(run_quindo_session);
  EXPECT_NE(session.screen.str().find("\nONLY 10 FACTORS ARE ALLOWED IN THE MODEL.\n"),
            std::string::npos);
}

TEST(EmsCommand, Misfits) {
  const std::vector<std::string> model = {"--model", "A + B(A)"};
  auto with = [&model](std::vector<std::string> more) {
    std::vector<std::string> words = model;
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--levels", "A=2", "--replicates", "2"}, "--model is needed"},
      {with({"--replicates", "2", "--random", "B"}), "--levels gives no levels for A"},
      {with({"--levels", "A=2,B=3", "--random", "B"}), "--replicates is needed"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--replicates", "two"}),
       "--replicates takes a whole number of at least 1, not 'two'"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--replicates", "2147483648"}),
       "--replicates takes a whole number of at least 1, not '2147483648'"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--replicates", "0"}),
       "--replicates takes a whole number of at least 1, not '0'"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--replicates", "-2"}),
       "--replicates takes a whole number of at least 1, not '-2'"},
      {with({"--levels", "A:2,B=3", "--random", "B", "--replicates", "2"}),
       "--levels takes LETTER=N items split by commas, not 'A:2'"},
      {with({"--levels", "A=2,B=", "--random", "B", "--replicates", "2"}),
       "--levels takes LETTER=N items split by commas, not 'B='"},
      {with({"--levels", "A=2,A=3", "--random", "B", "--replicates", "2"}),
       "--levels gives the factor A twice"},
      {with({"--levels", "A=2,\"B=3", "--random", "B", "--replicates", "2"}),
       "--levels: the quote at column 5 is not closed in 'A=2,\"B=3'"},
      {with({"--levels", "A=2", "--random", "B", "--replicates", "2"}),
       "--levels gives no levels for B"},
      {with({"--levels", "A=2,B=3,C=4", "--random", "B", "--replicates", "2"}),
       "--levels names C, which no main-effect term of the model declares"},
      {with({"--levels", "A=2,B=3", "--random", "B,C", "--replicates", "2"}),
       "--random names C, which no main-effect term of the model declares"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--fixed", "AB", "--replicates", "2"}),
       "--fixed takes factor letters split by commas, not 'AB'"},
      {with({"--levels", "A=2,B=3", "--random", "B,B", "--replicates", "2"}),
       "--random names the factor B twice"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--fixed", "A,B", "--replicates", "2"}),
       "the factor B is in both --fixed and --random"},
      {with({"--levels", "A=2,B=3", "--replicates", "2"}),
       "the factor A is neither fixed nor random: name it in --fixed or --random"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--fixed", "", "--replicates", "2"}),
       "the factor A is neither fixed nor random: name it in --fixed or --random"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--replicates", "2", "--format", "tsv"}),
       "--format takes text, json or csv, not 'tsv'"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--replicates", "2", "model.txt"}),
       "unexpected word 'model.txt'"},
      {with({"--levels", "A=2,B=3", "--random", "B", "--replicates", "2", "--seed", "1"}),
       "unknown option '--seed'"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run_command(c.words);
    EXPECT_EQ(r.status, 64) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quindo: " + c.message + "\nTry 'quindo --help' for more information.\n");
  }
}

// In one command a model is written in letters, parentheses, "+", "," and
// blanks; any other character is refused with its column and a hint, where
// the dialogue would keep it in a name ("A*B" a term of no factor).
TEST(EmsCommand, ModelCharactersOutsideTheFormula) {
  const std::string rest =
      " is not a factor letter, a parenthesis, '+', ',' or a blank (write A + B + AB for crossed "
      "factors)";
  const struct {
    std::string model;
    std::string named;  // the character and its column
  } cases[] = {
      {"A*B", "'*' at column 2"},
      {"A + B + A:B", "':' at column 10"},
      {"A + ? + A?", "'?' at column 5"},
      {"A + B - AB", "'-' at column 7"},
      {"A + B1", "'1' at column 6"},
      {"A\tB", "U+0009 at column 2"},
      {"A + A\xc3\x97"
       "B",
       "U+00D7 at column 6"},
      {"A + \xff", "the byte 0xFF at column 5"},
      {"A + \xc3", "the byte 0xC3 at column 5"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run_command(
        {"--model", c.model, "--levels", "A=2,B=2", "--fixed", "A,B", "--replicates", "2"});
    EXPECT_EQ(r.status, 64) << c.model;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quindo: --model: " + c.named + rest +
                         "\nTry 'quindo --help' for more information.\n");
  }
  // The dialogue keeps its rule: "A*B" is a term of that name, tested by
  // the error.
  console::testing::Session session("N\nA + A*B\n2\nF\n2\nN\n");
  ASSERT_EQ(session.run(run_quindo_session), 0);
  EXPECT_NE(session.screen.str().find("EMS(A*B)"), std::string::npos) << session.screen.str();
}

// The --levels list is split as CSV records are, like the other label lists.
TEST(EmsCommand, QuotedLevelsList) {
  EmsResult result;
  std::string message;
  ASSERT_EQ(make_ems_table(request_of({"--model", "A + B(A)", "--levels", "\"A=3\", \"B=4\"",
                                       "--random", "B", "--replicates", "2"}),
                           result, message),
            Modelled::model)
      << message;
  EXPECT_EQ(result.model.factors(1).levels, 3);
  EXPECT_EQ(result.model.factors(2).levels, 4);
}

// The CSV, read back by the shared reader: one row per term.
TEST(EmsCommand, CsvReadBack) {
  const CommandRun r = run_command({"--model", "A+B+C+AB+AC+BC+ABC", "--levels", "A=2,B=3,C=4",
                                    "--fixed", "A", "--replicates", "2", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::FILE* file = fmemopen(const_cast<char*>(r.out.data()), r.out.size(), "r");
  onecommand::CsvRecords reader(file);
  onecommand::InputError error;
  std::vector<std::vector<std::string>> records;
  while (reader.next(error) == onecommand::CsvRecords::Next::record) {
    std::vector<std::string>& record = records.emplace_back();
    for (std::size_t i = 0; i < reader.fields(); ++i) record.emplace_back(reader.field(i));
  }
  std::fclose(file);
  EXPECT_EQ(error.message, "");
  // A fixed (2 levels), B and C random (3 and 4), 2 per cell: the restricted
  // model's statements, components from the error up.
  const std::vector<std::vector<std::string>> expected = {
      {"term", "expected_mean_square", "test", "denominator", "quasi_f_denominator"},
      {"A", "1*error + 2*ABC + 6*AC + 8*AB + 24*A", "no exact test", "",
       "MS(AB) + MS(AC) - MS(ABC)"},
      {"B", "1*error + 4*BC + 16*B", "exact", "BC", ""},
      {"C", "1*error + 4*BC + 12*C", "exact", "BC", ""},
      {"AB", "1*error + 2*ABC + 8*AB", "exact", "ABC", ""},
      {"AC", "1*error + 2*ABC + 6*AC", "exact", "ABC", ""},
      {"BC", "1*error + 4*BC", "exact", "error", ""},
      {"ABC", "1*error + 2*ABC", "exact", "error", ""},
      {"error", "1*error", "none", "", ""},
  };
  EXPECT_EQ(records, expected);
}

TEST(EmsCommand, OutputFileAndHelp) {
  const console::testing::ScratchFolder folder;
  const std::vector<std::string> words = {"--model",  "A+B(A)", "--levels",     "A=2,B=3",
                                          "--random", "B",      "--replicates", "4",
                                          "--format", "json"};
  std::vector<std::string> to_file = words;
  to_file.insert(to_file.end(), {"-o", (folder.path() / "t.json").string()});
  const CommandRun written = run_command(to_file);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(folder.bytes("t.json"), run_command(words).out);

  std::vector<std::string> nowhere = words;
  nowhere.insert(nowhere.end(), {"--output", (folder.path() / "none" / "t.json").string()});
  const CommandRun failed = run_command(nowhere);
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("quindo: cannot write the output: ")) << failed.err;

  const CommandRun help = run_command({"--model", "A", "-h"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, program_info.usage);
}

// The help names every option the one-command mode takes (its own and the
// shared ones, whose lines come from the shared tables' help) and no long
// option it does not take.
TEST(OneCommandHelp, NamesTheOptionsTheModeTakes) {
  const auto agreement = console::testing::help_against_tables(program_info);
  EXPECT_EQ(agreement.not_in_help, std::vector<std::string>{});
  EXPECT_EQ(agreement.not_taken, std::vector<std::string>{});
}

}  // namespace
}  // namespace quindo
