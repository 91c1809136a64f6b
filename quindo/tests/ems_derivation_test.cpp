/*
 * Checks the expected mean squares of whole models, from the typed formula to the finished
 * statements. build parses a formula, gives each main effect its levels and kind, adds the error
 * term and fills the tables; statements then derives the list for every term and turns it into one
 * line of text. The table cases compare all lines of a model at once, while the single tests look
 * at label widths and at coefficients too large for 32 or 64 bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quindo/ems_model.h"

namespace quindo {
namespace {

// What the formula does not say about a factor; the letter comes from the main-effect term. Levels
// are passed on unchecked, so a case can use a negative number.
struct FactorSpec {
  std::int32_t levels;
  char kind;
};

// Builds a model the way the dialogue does; factors are given in the order
// of their main-effect terms.
EmsModel build(const std::string& formula, const std::vector<FactorSpec>& factors,
               std::int32_t per_cell) {
  EmsModel model;
  split_terms(squeeze_model(ModelFormula(formula)), model);
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    const EmsTerm& term = model.terms(t);
    if (!is_main_effect(term)) continue;
    // factor_count is still the number declared so far, so it serves as a zero-based index here,
    // and the increment below makes it the one-based index of the new factor. In A + B(A) the term
    // B(A) finds count 1 and takes factors[1]. With fewer specs than main effects, at() throws.
    const FactorSpec& given = factors.at(static_cast<std::size_t>(model.factor_count));
    model.factors(++model.factor_count) = EmsFactor{term.name[0], given.levels, given.kind};
  }
  // The error term has the form ?(AB), which is_main_effect accepts, so it goes in after the loop;
  // sooner, it would ask for a spec of its own. It also brings the replicate factor as the last
  // one, whose levels are the observations per cell.
  append_error_term(model);
  model.factors(model.factor_count).levels = per_cell;
  build_incidence(model);
  build_coefficients(model);
  return model;
}

// "label = c1 name1 + c2 name2 ...", names without their trailing blanks.
std::vector<std::string> statements(const EmsModel& model) {
  std::vector<std::string> out;
  // One list serves every term, so derive_ems has to start it afresh on each call.
  EmsComponentList list;
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    derive_ems(model, t, list);
    std::string s = std::string(ems_label(model, t).trimmed()) + " =";
    for (std::int32_t k = 1; k <= list.count; ++k) {
      const EmsComponent& c = list.items(k);
      // A negative coefficient keeps its sign after the plus, as in "+ -4 B", and an empty term
      // name leaves two blanks, as in "12  + 6 A".
      s += (k == 1 ? " " : " + ") + std::to_string(c.coefficient) + " " +
           std::string(c.name.trimmed());
    }
    out.push_back(s);
  }
  return out;
}

// One design and its statements in term order, error last. For A fixed 3, B random 4 and n 2, A
// gets 4 * 2 = 8 for itself and 2 for AB, because the random B counts as 1 there; in B's line the
// fixed A makes AB's coefficient 0, and a component with 0 is not listed.
struct EmsCase {
  const char* design;
  const char* formula;
  std::vector<FactorSpec> factors;
  std::int32_t per_cell;
  std::vector<std::string> expected;
};

class EmsTable : public ::testing::TestWithParam<EmsCase> {};

TEST_P(EmsTable, DerivesEveryStatement) {
  const EmsCase& c = GetParam();
  EXPECT_EQ(statements(build(c.formula, c.factors, c.per_cell)), c.expected) << c.design;
}

// Expected mean squares of the restricted model, as in the textbook tables;
// a, b, c levels and n observations per cell.
INSTANTIATE_TEST_SUITE_P(
    Designs, EmsTable,
    ::testing::Values(
        EmsCase{"nested and crossed: A fixed 3, B(A) random 4, C fixed 2, n 2",
                "A + B(A) + C + AC + B(A)C",
                {{3, 'F'}, {4, 'R'}, {2, 'F'}},
                2,
                {"A) = 1 error + 4 B(A) + 16 A", "B(A)) = 1 error + 4 B(A)",
                 "C) = 1 error + 2 B(A)C + 24 C", "AC) = 1 error + 2 B(A)C + 8 AC",
                 "B(A)C) = 1 error + 2 B(A)C", "error) = 1 error"}},
        EmsCase{"two factors fixed: bn = 8, an = 6",
                "A + B + AB",
                {{3, 'F'}, {4, 'F'}},
                2,
                {"A) = 1 error + 8 A", "B) = 1 error + 6 B", "AB) = 1 error + 2 AB",
                 "error) = 1 error"}},
        EmsCase{"two factors random",
                "A + B + AB",
                {{3, 'R'}, {4, 'R'}},
                2,
                {"A) = 1 error + 2 AB + 8 A", "B) = 1 error + 2 AB + 6 B", "AB) = 1 error + 2 AB",
                 "error) = 1 error"}},
        EmsCase{"mixed, A fixed and B random: the interaction leaves B",
                "A + B + AB",
                {{3, 'F'}, {4, 'R'}},
                2,
                {"A) = 1 error + 2 AB + 8 A", "B) = 1 error + 6 B", "AB) = 1 error + 2 AB",
                 "error) = 1 error"}},
        EmsCase{"nested, A fixed 3, B(A) random 4, n 2",
                "A + B(A)",
                {{3, 'F'}, {4, 'R'}},
                2,
                {"A) = 1 error + 2 B(A) + 8 A", "B(A)) = 1 error + 2 B(A)", "error) = 1 error"}},
        EmsCase{"nested, both random, n 5",
                "A + B(A)",
                {{3, 'R'}, {4, 'R'}},
                5,
                {"A) = 1 error + 5 B(A) + 20 A", "B(A)) = 1 error + 5 B(A)", "error) = 1 error"}},
        EmsCase{"three factors random 2, 3, 4, n 2",
                "A+B+C+AB+AC+BC+ABC",
                {{2, 'R'}, {3, 'R'}, {4, 'R'}},
                2,
                {"A) = 1 error + 2 ABC + 6 AC + 8 AB + 24 A",
                 "B) = 1 error + 2 ABC + 4 BC + 8 AB + 16 B",
                 "C) = 1 error + 2 ABC + 4 BC + 6 AC + 12 C", "AB) = 1 error + 2 ABC + 8 AB",
                 "AC) = 1 error + 2 ABC + 6 AC", "BC) = 1 error + 2 ABC + 4 BC",
                 "ABC) = 1 error + 2 ABC", "error) = 1 error"}},
        EmsCase{"three factors, A and B fixed, C random",
                "A+B+C+AB+AC+BC+ABC",
                {{2, 'F'}, {3, 'F'}, {4, 'R'}},
                2,
                {"A) = 1 error + 6 AC + 24 A", "B) = 1 error + 4 BC + 16 B", "C) = 1 error + 12 C",
                 "AB) = 1 error + 2 ABC + 8 AB", "AC) = 1 error + 6 AC", "BC) = 1 error + 4 BC",
                 "ABC) = 1 error + 2 ABC", "error) = 1 error"}},
        EmsCase{"listing runs in reverse model order",
                "AB + A + B",
                {{2, 'R'}, {3, 'R'}},
                2,
                {"AB) = 1 error + 2 AB", "A) = 1 error + 6 A + 2 AB", "B) = 1 error + 4 B + 2 AB",
                 "error) = 1 error"}},
        EmsCase{"no observations per cell: only the error is left",
                "A + B(A) + C + AC + B(A)C",
                {{3, 'F'}, {4, 'R'}, {2, 'F'}},
                0,
                {"A) = 1 error", "B(A)) = 1 error", "C) = 1 error", "AC) = 1 error",
                 "B(A)C) = 1 error", "error) = 1 error"}},
        EmsCase{"an empty term contains no factor and is labelled by ) alone",
                "A,,B",
                {{2, 'R'}, {3, 'R'}},
                2,
                {"A) = 1 error + 6 A", ") = 1 error + 4 B + 12  + 6 A", "B) = 1 error + 4 B",
                 "error) = 1 error"}},
        EmsCase{"negative levels give negative coefficients",
                "A + B + AB",
                {{-2, 'R'}, {3, 'F'}},
                2,
                {"A) = 1 error + 6 A", "B) = 1 error + 2 AB + -4 B", "AB) = 1 error + 2 AB",
                 "error) = 1 error"}}));

TEST(EmsDerivation, LabelOfATenCharacterTermEndsInItsParenthesis) {
  // The ten-character term is no main effect, so the single spec goes to A. Labels are 11
  // characters wide, ten for the name and one for the parenthesis, and shorter ones are padded
  // with blanks.
  const EmsModel model = build("ABCDEFGHIJ + A", {{2, 'R'}}, 2);
  EXPECT_EQ(ems_label(model, 1).view(), "ABCDEFGHIJ)");
  EXPECT_EQ(ems_label(model, 2).view(), "A)         ");
  EXPECT_EQ(ems_label(model, 3).view(), "error)     ");
}

TEST(EmsDerivation, ProductsBeyond32BitsAreExactAndOverflowSaturates) {
  EmsComponentList list;
  // 10^5 levels everywhere: the main effect's coefficient is 10^15.
  const EmsModel wide = build("A + B + C", {{100000, 'R'}, {100000, 'R'}, {100000, 'R'}}, 100000);
  derive_ems(wide, 1, list);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.items(2).coefficient, 1000000000000000);

  // Five factors of 2^31 - 1 levels overflow 64 bits. The main effect's
  // coefficient stays at the limit; AE's product is huge before its fixed E
  // column makes it 0, and it must drop out rather than wrap to some value.
  const std::int32_t big = 2147483647;
  const EmsModel huge = build("A + B + C + D + E + AE",
                              {{big, 'R'}, {big, 'R'}, {big, 'R'}, {big, 'R'}, {big, 'F'}}, big);
  derive_ems(huge, 1, list);
  // B, C, D and E do not contain A, and AE is gone, so the error and A remain. A's coefficient is
  // the product of five levels, B to E and the replicates; two of them still fit in 64 bits, three
  // do not.
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.items(1).coefficient, 1);
  EXPECT_EQ(list.items(2).coefficient, INT64_MAX);
  EXPECT_EQ(list.items(2).name.trimmed(), "A");
}

}  // namespace
}  // namespace quindo
