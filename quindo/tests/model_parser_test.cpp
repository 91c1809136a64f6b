#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quindo/ems_model.h"

namespace quindo {
namespace {

// Parses a formula as the dialogue does: squeeze, split, declare a factor for
// each main effect (at most 10), add the error term, build the incidence.
struct Parsed {
  SqueezedFormula squeezed;
  EmsModel model;
};

Parsed parse(const std::string& formula) {
  Parsed p;
  p.squeezed = squeeze_model(ModelFormula(formula));
  split_terms(p.squeezed, p.model);
  for (std::int32_t t = 1; t <= p.model.term_count; ++t) {
    const EmsTerm& term = p.model.terms(t);
    if (is_main_effect(term) && p.model.factor_count < max_declared_factors) {
      p.model.factors(++p.model.factor_count) = EmsFactor{term.name[0], 2, 'R'};
    }
  }
  append_error_term(p.model);
  build_incidence(p.model);
  return p;
}

std::vector<std::string> term_names(const EmsModel& model) {
  std::vector<std::string> names;
  for (std::int32_t t = 1; t <= model.term_count; ++t) names.emplace_back(model.terms(t).view());
  return names;
}

std::string factor_letters(const EmsModel& model) {
  std::string letters;
  for (std::int32_t f = 1; f <= model.factor_count; ++f) letters += model.factors(f).letter;
  return letters;
}

// One row per term, one character per factor: '+' live, '-' nesting, '.' absent.
std::vector<std::string> incidence_rows(const EmsModel& model) {
  std::vector<std::string> rows;
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    std::string row;
    for (std::int32_t f = 1; f <= model.factor_count; ++f) {
      const std::int32_t e = model.incidence(t, f);
      row += e > 0 ? '+' : e < 0 ? '-' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

struct ParseCase {
  const char* formula;
  const char* squeezed;
  std::int32_t typed_terms;
  std::vector<std::string> terms;  // the error term last
  const char* letters;             // declared factors, then the replicate "?"
  std::vector<std::string> incidence;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, SqueezesSplitsDeclaresAndFindsIncidence) {
  const ParseCase& c = GetParam();
  const Parsed p = parse(c.formula);
  EXPECT_EQ(p.squeezed.view(), c.squeezed);
  EXPECT_EQ(p.squeezed.term_count, c.typed_terms);
  EXPECT_EQ(term_names(p.model), c.terms);
  EXPECT_EQ(factor_letters(p.model), c.letters);
  EXPECT_EQ(incidence_rows(p.model), c.incidence);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, ParseTable,
    ::testing::Values(
        // Nested and crossed: B within A, C crossed with both.
        ParseCase{"A + B(A) + C + AC + B(A)C",
                  "A+B(A)+C+AC+B(A)C",
                  5,
                  {"A", "B(A)", "C", "AC", "B(A)C", "?(ABC)"},
                  "ABC?",
                  {"+...", "-+..", "..+.", "+.+.", "-++.", "---+"}},
        // Commas become separators, blanks vanish.
        ParseCase{"A,B , AB",
                  "A+B+AB",
                  3,
                  {"A", "B", "AB", "?(AB)"},
                  "AB?",
                  {"+..", ".+.", "++.", "--+"}},
        // An empty line is one empty term and no factor.
        ParseCase{"", "", 1, {"", "?()"}, "?", {".", "+"}},
        // A term stops at 10 characters; the 11th begins the next; M is left over.
        ParseCase{"ABCDEFGHIJKL+M",
                  "ABCDEFGHIJKL+M",
                  2,
                  {"ABCDEFGHIJ", "KL", "?()"},
                  "?",
                  {".", ".", "+"}},
        // A term of exactly 10 characters ends at the separator after it.
        ParseCase{"ABCDEFGHIJ + A",
                  "ABCDEFGHIJ+A",
                  2,
                  {"ABCDEFGHIJ", "A", "?(A)"},
                  "A?",
                  {"+.", "+.", "-+"}},
        // Only a letter followed by a closing group is a main effect.
        ParseCase{"B(AC) + B(A)C + AB",
                  "B(AC)+B(A)C+AB",
                  3,
                  {"B(AC)", "B(A)C", "AB", "?(B)"},
                  "B?",
                  {"+.", "+.", "+.", "-+"}},
        // Letters are compared exactly: a and A are two factors.
        ParseCase{"a + A", "a+A", 2, {"a", "A", "?(aA)"}, "aA?", {"+..", ".+.", "--+"}},
        // Separators first, doubled and last give empty terms.
        ParseCase{"+A++B+",
                  "+A++B+",
                  5,
                  {"", "A", "", "B", "", "?(AB)"},
                  "AB?",
                  {"...", "+..", "...", ".+.", "...", "--+"}},
        // Only the first occurrence of a letter counts: A is nested in B(A)A.
        ParseCase{"A + B + B(A)A",
                  "A+B+B(A)A",
                  3,
                  {"A", "B", "B(A)A", "?(AB)"},
                  "AB?",
                  {"+..", ".+.", "-+.", "--+"}},
        // Ten main effects: the error term grows to 13 characters.
        ParseCase{"A+B+C+D+E+F+G+H+I+J",
                  "A+B+C+D+E+F+G+H+I+J",
                  10,
                  {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "?(ABCDEFGHIJ)"},
                  "ABCDEFGHIJ?",
                  {"+..........", ".+.........", "..+........", "...+.......", "....+......",
                   ".....+.....", "......+....", ".......+...", "........+..", ".........+.",
                   "----------+"}}));

TEST(ModelParser, MainEffects) {
  struct Case {
    const char* name;
    bool main_effect;
  };
  for (const Case& c :
       {Case{"B", true}, Case{"B(A)", true}, Case{"B(AC)", true}, Case{"(", true},
        Case{"B(A)C", false}, Case{"AB", false}, Case{"", false}, Case{"B(A", false}}) {
    EmsTerm term;
    term.length = 0;
    for (const char* p = c.name; *p != '\0'; ++p)
      term.name[static_cast<std::size_t>(term.length++)] = *p;
    EXPECT_EQ(is_main_effect(term), c.main_effect) << c.name;
  }
}

TEST(ModelParser, RunsOfSeparatorsCountEveryTermButTheTablesHoldOnly49) {
  const SqueezedFormula squeezed = squeeze_model(ModelFormula(std::string(79, ',')));
  EXPECT_EQ(squeezed.view(), std::string(79, '+'));
  EXPECT_EQ(squeezed.term_count, 80);
  EmsModel model;
  split_terms(squeezed, model);
  EXPECT_EQ(model.term_count, max_typed_terms);
}

TEST(ModelParser, FactorLetterAfterAnUnmatchedClosingParenthesis) {
  struct Case {
    const char* formula;
    bool below_zero;
  };
  for (const Case& c :
       {Case{"A + B(A) + C + AC + B(A)C", false}, Case{"A + B)A", true},  // A stands at depth -1
        Case{"A + )(A", false},                        // back at depth 0 before A
        Case{"A + )Z", false},                         // Z declares no factor
        Case{"A + )?", true},                          // the replicate letter counts too
        Case{"A + AB)A", false},                       // only the first A counts
        Case{"A+B+C+D+E+F+G+H+I+J+K + )K", false}}) {  // K would be an 11th factor
    EmsModel model;
    split_terms(squeeze_model(ModelFormula(c.formula)), model);
    EXPECT_EQ(has_factor_letter_below_depth_zero(model), c.below_zero) << c.formula;
  }
}

TEST(ModelParser, TypedReplicateLetter) {
  struct Case {
    const char* formula;
    bool typed;
  };
  for (const Case& c : {Case{"A + B(A) + C + AC + B(A)C", false}, Case{"A + ? + A?", true},
                        Case{"A + B(?)", true}, Case{"A?", true}, Case{"?", true},
                        Case{"ABCDEFGHIJ?", false},  // the 11th character is left over, ignored
                        Case{"", false}}) {
    EmsModel model;
    split_terms(squeeze_model(ModelFormula(c.formula)), model);
    EXPECT_EQ(has_typed_replicate_letter(model), c.typed) << c.formula;
  }
}

}  // namespace
}  // namespace quindo
