/*
 * Checks the exact text write_ems_line puts on a console, trailing blanks included. Each table row
 * supplies a label and coefficient-name pairs; shown packs them into an EmsComponentList, writes
 * one statement through a session of its own and returns the screen, which the test compares with
 * the expected string. Because no session outlives its row, rows can be added or reordered without
 * affecting one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/testing/session.h"
#include "quindo/ems_model.h"

namespace quindo {
namespace {

// The screen after one statement written to a fresh console.
std::string shown(const char* label,
                  const std::vector<std::pair<std::int64_t, const char*>>& components) {
  console::testing::Session session;
  EmsComponentList list;
  for (const auto& [coefficient, name] : components) {
    // Entries are numbered from 1, so the count is raised before it serves as the index and ends
    // as the number of entries filled.
    list.items(++list.count) = EmsComponent{coefficient, console::FixedText<10>(name)};
  }
  write_ems_line(session.con.user(), EmsLabel(label), list);
  return session.screen.str();
}

// The expected lines keep fixed columns: EMS( and an 11-wide label, = in column 17, then up to
// three components, each a coefficient in four positions, the * between blanks and a 10-wide name.
// So -999 fits, while -1000 needs five positions and shows as ****.
TEST(WriteEmsLine, StatementLayouts) {
  struct Case {
    const char* what;
    const char* label;
    std::vector<std::pair<std::int64_t, const char*>> components;
    const char* screen;
  };
  const Case cases[] = {
      {"one component: the names keep their trailing blanks",
       "error)",
       {{1, "error"}},
       "\nEMS(error)      =   1 * error     "},
      {"three fill the first line with no trailing +",
       "AB)",
       {{1, "error"}, {2, "ABC"}, {8, "AB"}},
       "\nEMS(AB)         =   1 * error      +   2 * ABC        +   8 * AB        "},
      {"a fourth starts a continuation line under the coefficients",
       "A)",
       {{1, "error"}, {2, "ABC"}, {6, "AC"}, {24, "A"}},
       "\nEMS(A)          =   1 * error      +   2 * ABC        +   6 * AC         +"
       "\n                   24 * A         "},
      {"coefficients too wide for four positions show asterisks",
       "ABCDEFGHIJ)",
       {{1, "error"}, {10000, "ABCDEFGHIJ"}, {-1000, "B"}, {9999, "C"}, {-999, "D"}},
       "\nEMS(ABCDEFGHIJ) =   1 * error      +**** * ABCDEFGHIJ +**** * B          +"
       "\n                 9999 * C          +-999 * D         "},
      {"beyond 32 bits too",
       "A)",
       {{1, "error"}, {INT64_MAX, "A"}},
       "\nEMS(A)          =   1 * error      +**** * A         "},
      {"a seventh component: reversion ends the record, then the group's own / "
       "ends an empty one before the third line",
       "A)",
       {{1, "error"}, {2, "ABCD"}, {4, "ACD"}, {4, "ABD"}, {4, "ABC"}, {8, "AD"}, {8, "AC"}},
       "\nEMS(A)          =   1 * error      +   2 * ABCD       +   4 * ACD        +"
       "\n                    4 * ABD        +   4 * ABC        +   8 * AD         +"
       "\n"
       "\n                    8 * AC        "},
      {"an empty term's label is ) alone",
       ")",
       {{1, "error"}, {2, ""}},
       "\nEMS()           =   1 * error      +   2 *           "},
  };
  for (const Case& c : cases) EXPECT_EQ(shown(c.label, c.components), c.screen) << c.what;
}

}  // namespace
}  // namespace quindo
