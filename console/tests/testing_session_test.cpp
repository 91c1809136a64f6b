// The in-process driver itself: a session's own scratch folder goes with it,
// a folder it is given stays, and the buffers it is given take the place of
// its own streams.
#include <gtest/gtest.h>

#include "console/testing/session.h"

namespace console {
namespace {

constexpr auto kLine = format_text<"(' line')">;

TEST(ConsoleTestingSession, OwnFolderGoesGivenFolderStays) {
  std::filesystem::path own;
  const testing::ScratchFolder given;
  {
    testing::Session s;
    own = s.dir;
    EXPECT_TRUE(std::filesystem::is_directory(own));
    testing::Session t({}, {.folder = given.path()});
    t.put_file("kept.txt", "x");
  }
  EXPECT_FALSE(std::filesystem::exists(own));
  EXPECT_EQ(given.bytes("kept.txt"), "x");
}

TEST(ConsoleTestingSession, GivenBuffersReplaceItsStreams) {
  std::istringstream keyboard("5\n");
  std::ostringstream screen;
  testing::Session s("9\n", {.keyboard = keyboard.rdbuf(), .screen = screen.rdbuf()});
  std::int32_t v = 0;
  EXPECT_EQ(s.run([&](Console& c) {
    write_formatted(c.user(), kLine);
    read_list(c.user(), Recovery::none, v);
  }),
            0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(screen.str(), "line\n5\n");
  EXPECT_EQ(s.screen.str(), "");
}

}  // namespace
}  // namespace console
