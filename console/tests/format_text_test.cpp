// The FormatText parser: the descriptor table it builds, where reversion
// resumes, and the texts it refuses; the descriptor walk that writing and
// reading share; and the check of item kinds against the descriptors.
#include "console/format_text.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "console/checked_format.h"
#include "console/descriptor_walk.h"

namespace console {
namespace {

using K = DescriptorKind;

// Parsed at compile time: a fault in the parser shows as a build error here.
constexpr auto kLabels = format_text<"(8X,I3,'.',5X,A15,5X,A15,5X,A15,:/(25X,A15,5X,A15,5X,A15))">;
static_assert(kLabels.size() == 19);
static_assert(kLabels.reversion_start() == 11);
static_assert(kLabels[11].kind == K::group_open && kLabels[11].partner == 18);
static_assert(kLabels[18].kind == K::group_close && kLabels[18].partner == 11);
static_assert(!kLabels.ends_open());

constexpr auto kPrompt = format_text<"(/' Enter filename:  '$)">;
static_assert(kPrompt.size() == 3 && kPrompt.ends_open());
static_assert(kPrompt[1].literal == " Enter filename:  ");

// A table made at compile time holds exactly its text's descriptors.
static_assert(std::is_same_v<decltype(kLabels), const FormatTable<19>>);
static_assert(std::is_same_v<decltype(format_text<"(A1)">), const FormatTable<1>>);
static_assert(std::is_same_v<decltype(format_text<"()">), const FormatTable<0>>);
static_assert(sizeof(format_text<"(A1)">) < sizeof(RuntimeFormatTable) / 16);

// Kinds met in the walk's order, through repeats, groups and reversion.
constexpr ItemKind I = ItemKind::integer;
constexpr ItemKind R = ItemKind::real;
constexpr ItemKind T = ItemKind::text;
template <auto& Format, ItemKind... Kinds>
constexpr bool fit() {
  constexpr std::array<ItemKind, sizeof...(Kinds)> kinds{Kinds...};
  return kinds_fit(Format, kinds);
}
constexpr auto kTLine = format_text<"(' t = ',G11.4,' with',I3,' d.f. (P =',F7.4,')')">;
constexpr auto kRepeats = format_text<"(1X,I1,2(I2,1X),' end',A4)">;
constexpr auto kReversion = format_text<"(I2,(F7.4,A3))">;
static_assert(fit<kTLine, R, I, R>() && fit<kTLine, R>() && fit<kTLine>());
static_assert(!fit<kTLine, I, I, R>() && !fit<kTLine, R, R, R>() && !fit<kTLine, R, I, T>());
static_assert(fit<kRepeats, I, I, I, T>() && !fit<kRepeats, I, I, T>());
// Reversion resumes at the repeated group, so the second pass is I, I, then A4.
static_assert(fit<kRepeats, I, I, I, T, I, I, T>() && !fit<kRepeats, I, I, I, T, I, I, I>());
static_assert(!fit<kRepeats, I, I, I, T, T>());
static_assert(fit<kLabels, I, T, T, T, T, T, T, T>() && !fit<kLabels, T>());
static_assert(fit<kReversion, I, R, T, R, T>() &&
              !fit<kReversion, I, R, T, I>());  // reverts to the group
static_assert(
    fit<format_text<"(' no data')">, I, R>());  // no descriptor meets them: nothing to misfit

// The steps of a walk over n items: d literal or other descriptor, i<k> item
// k, r reversion.
std::string walk(FormatText format, std::size_t n) {
  std::string steps;
  DescriptorWalk w(format, n);
  for (int guard = 0; guard < 100; ++guard) {
    const WalkStep step = w.next();
    switch (step.what) {
      case WalkStep::What::done:
        return steps;
      case WalkStep::What::reversion:
        steps += "r ";
        break;
      case WalkStep::What::item:
        steps += 'i';
        steps += std::to_string(step.item);
        steps += ' ';
        break;
      case WalkStep::What::descriptor:
        steps += "d ";
        break;
    }
  }
  return steps + "(no end)";
}

TEST(ConsoleDescriptorWalk, RepeatsGroupsColonAndReversion) {
  struct Case {
    const char* text;
    std::size_t items;
    const char* steps;
  };
  const Case cases[] = {
      {"(' a',I2,' b')", 0, "d "},  // stops at the first data descriptor
      {"(' a',I2,' b')", 1, "d i0 d "},
      {"(' a',I2,' b')", 2, "d i0 d r d i1 d "},  // reverts to the whole text
      {"(3I2,' b')", 2, "i0 i1 "},                // a repeat stops when the items run out
      {"(I2,:' b',I2)", 1, "i0 "},                // ":" with no item left
      {"(I2,:' b',I2)", 2, "i0 d i1 "},
      {"(1X,2(I2,1X))", 5, "d i0 d i1 d r i2 d i3 d r i4 d "},
      {"(I2,/(1X,A3))", 4, "i0 d d i1 r d i2 r d i3 "},  // reversion resumes at the group
      {"(' x')", 3, "d "},                               // no pass took an item: no reversion
  };
  for (const auto& c : cases) {
    EXPECT_EQ(walk(RuntimeFormatTable(c.text), c.items), c.steps) << c.text << " with " << c.items;
  }
}

TEST(ConsoleFormatText, ARunTimeTableRefusesMoreDescriptorsThanItHolds) {
  EXPECT_THROW(FormatTable<2>("(I1,I2,I3)"), std::invalid_argument);
  EXPECT_EQ(FormatTable<3>("(I1,I2,I3)").size(), 3);
  EXPECT_EQ(FormatTable<3>("(I1,I2,I3)").view()[2].width, 3);
}

TEST(ConsoleFormatText, DescriptorsOfEachKind) {
  struct Case {
    const char* text;
    K kind;
    int repeat;
    int width;
    int decimals;
  };
  const Case cases[] = {
      {"(I3)", K::integer, 1, 3, 0},     {"(3I15)", K::integer, 3, 15, 0},
      {"(F7.4)", K::fixed, 1, 7, 4},     {"(f18.0)", K::fixed, 1, 18, 0},
      {"(G11.4)", K::general, 1, 11, 4}, {"(2G12.5)", K::general, 2, 12, 5},
      {"(A15)", K::text, 1, 15, 0},      {"(A)", K::text, 1, 0, 0},
      {"(10X)", K::blanks, 1, 10, 0},    {"(BN)", K::blank_null, 1, 0, 0},
      {"(/)", K::slash, 1, 0, 0},        {"(:)", K::colon, 1, 0, 0},
      {"($)", K::dollar, 1, 0, 0},       {"( 1 0 X )", K::blanks, 1, 10, 0},
      {"(I 1 5)", K::integer, 1, 15, 0},
  };
  for (const auto& c : cases) {
    const RuntimeFormatTable f(c.text);
    ASSERT_EQ(f.size(), 1) << c.text;
    EXPECT_EQ(f[0].kind, c.kind) << c.text;
    EXPECT_EQ(f[0].repeat, c.repeat) << c.text;
    EXPECT_EQ(f[0].width, c.width) << c.text;
    EXPECT_EQ(f[0].decimals, c.decimals) << c.text;
  }
}

TEST(ConsoleFormatText, LiteralsAndOptionalCommas) {
  const RuntimeFormatTable f("(' Student''s t-statistic = ',G11.4' with'I3 ' a' ' b'/'c':A10)");
  ASSERT_EQ(f.size(), 10);
  EXPECT_EQ(f[0].literal, " Student''s t-statistic = ");  // kept raw, undoubled on output
  EXPECT_TRUE(f[0].literal_has_doubled_quote);
  EXPECT_EQ(f[2].literal, " with");
  EXPECT_FALSE(f[2].literal_has_doubled_quote);
  EXPECT_EQ(f[4].literal, " a");
  EXPECT_EQ(f[5].literal, " b");
  EXPECT_EQ(f[6].kind, K::slash);
  EXPECT_EQ(f[8].kind, K::colon);
  EXPECT_EQ(f[9].kind, K::text);
  EXPECT_EQ(RuntimeFormatTable("('''')")[0].literal, "''");
}

TEST(ConsoleFormatText, ReversionResumesAtTheLastOutermostGroupWithData) {
  struct Case {
    const char* text;
    int start;
  };
  const Case cases[] = {
      {"(A)", -1},
      {"(I2,(I3),(I4))", 4},
      {"(I2,(I3),('x'))", 1},     // a group without data does not count
      {"(I2,(I3,(I4)),'x')", 1},  // the outermost group, not the inner one
      {"(2(I2,1X))", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RuntimeFormatTable(c.text).reversion_start(), c.start) << c.text;
}

TEST(ConsoleFormatText, MalformedTextsAreRefused) {
  const char* bad[] = {
      "I3",       "(I3",  "(I3))",    "(I3) x",
      "('abc)",   "(I)",  "(F7)",     "(F7.)",
      "(G11)",    "(Q3)", "(B)",      "(2BN)",
      "(0I3)",    "(I0)", "($,I3)",   "((((((((((I1))))))))))",
      "(I99999)", "",     "(A1,'x''",
  };
  for (const char* text : bad) {
    EXPECT_THROW(RuntimeFormatTable{text}, std::invalid_argument) << text;
  }
  EXPECT_NO_THROW(RuntimeFormatTable{"(((((((((I1)))))))))"});  // eight groups inside the outer ( )
}

// Every format text the console library itself uses, and the reading texts.
// The programs keep theirs in their own formats headers, parsed where they
// are declared; a text that does not parse there stops the build.
TEST(ConsoleFormatText, TextsOfTheConsoleParse) {
  const char* texts[] = {
      "(A1)",
      "(A)",
      "(BN,I10)",
      "(BN,F18.0)",
      "(' Student''s t-statistic = ',G11.4,' with',I3,' d.f.  (P-value =',F7.4,')')",
      "(/' Enter filename:  '$)",
      "(///)",
      "(////5X,A40)",
      "(/'** Numbers of subjects and treatments do not mesh'/)",
      "(/' The initial seeds for the random number generator',' are:  '/10X,3I15)",
      "(8X,I3,'.',5X,A15,5X,A15,5X,A15,:/(25X,A15,5X,A15,5X,A15))",
      "(' Pick one [',I1,']:  '$)",
      "(8X,I3,'.',5X,A15,10X,I3,'.',5X,A15)",
  };
  for (const char* text : texts) EXPECT_NO_THROW(RuntimeFormatTable{text}) << text;
}

}  // namespace
}  // namespace console
