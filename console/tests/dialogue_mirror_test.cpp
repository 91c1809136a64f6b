// Mirroring: a record on the screen and, when a session file is kept, the
// same layout and values in the file, where the carriage-control blank stays.
#include <gtest/gtest.h>

#include <string>

#include "console/dialogue.h"
#include "console/testing/session.h"

namespace console {
namespace {

using testing::Session;

constexpr auto kSeeds = format_text<"(' Seeds',3I6)">;
constexpr auto kPrompt = format_text<"(' Levels of ',A1,':  '$)">;
constexpr auto kCount = format_text<"(1X,I4)">;
constexpr auto kRow = format_text<"(I3,'.',2A4)">;

TEST(DialogueMirror, ScreenAndSessionFileWhenOneIsKept) {
  Session s;
  open_unit(s.con.unit(10), "session.txt", Direction::write);
  const Mirror to(s.con.user(), s.con.unit(10), true);
  write_mirrored(to, kSeeds, std::int32_t{1}, std::int32_t{22}, std::int32_t{333});
  copy_to_session(to, kPrompt, "A");  // the file only
  copy_to_session(to, kCount, std::int32_t{5});
  const Value row[] = {std::int32_t{7}, "ab", "cd"};
  write_mirrored(to, kRow, row);
  close_unit(s.con.unit(10));
  // A4 of a 2-character text is right-justified; on the screen the first
  // character of each record is its carriage control, in the file it stays.
  EXPECT_EQ(s.screen.str(), "Seeds     1    22   333\n 7.  ab  cd");
  EXPECT_EQ(s.file("session.txt"),
            " Seeds     1    22   333\r\n Levels of A:      5\r\n  7.  ab  cd\r\n");
}

TEST(DialogueMirror, NoSessionFileTheScreenAlone) {
  Session s;
  const Mirror to(s.con.user(), s.con.unit(10), false);
  write_mirrored(to, kSeeds, std::int32_t{1}, std::int32_t{2}, std::int32_t{3});
  copy_to_session(to, kCount, std::int32_t{5});
  EXPECT_FALSE(s.con.unit(10).is_connected());
  EXPECT_EQ(s.screen.str(), "Seeds     1     2     3");

  const Mirror screen_only = s.con.user();  // a unit alone is a mirror without a copy
  write_mirrored(screen_only, kCount, std::int32_t{9});
  EXPECT_EQ(s.screen.str(), "Seeds     1     2     3\n   9");
}

}  // namespace
}  // namespace console
