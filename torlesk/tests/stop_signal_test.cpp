// The built program as a child process, its screen a pipe whose reader is
// paused (a pager holding the listing): a stop signal ends the run with its
// status, no error report, and every row the screen shows in the plan file.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

#include "console/testing/child_run.h"
#include "console/testing/session.h"

namespace torlesk {
namespace {

TEST(TorleskStopSignals, AListingStoppedAtAPausedScreenKeepsEveryRowShownInThePlanFile) {
  const console::testing::ScratchFolder scratch;
  // 20 blocks of 400 subjects: a listing far longer than the screen's pipe.
  std::string answers = "Y\nplan.txt\nY\n123,456,789\n20\n";
  for (int block = 1; block <= 20; ++block) {
    answers += 'B';
    answers += std::to_string(block);
    answers += '\n';
  }
  answers += "400\nA\n3\nRed\nGreen\nBlue\n1\n";
  for (const int signal_number : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal_number);
    scratch.empty();
    console::testing::ChildRun child(TORLESK_PROGRAM, scratch.path());
    ASSERT_TRUE(child.type(answers));
    ASSERT_TRUE(child.screen_full());
    EXPECT_EQ(child.signal_until_exit(signal_number), 128 + signal_number);
    EXPECT_EQ(child.error_output(), "");
    const std::string plan = scratch.bytes("plan.txt");
    // Each row is a record of the file: its characters after the carriage
    // control on the screen, the whole record with CR LF in the file.
    std::istringstream shown(child.screen_to_end());
    std::string line;
    int rows = 0;
    while (std::getline(shown, line)) {
      if (shown.eof()) break;  // the last line, cut short, is not a whole row
      if (line.find(".     ") == std::string::npos) continue;
      ++rows;
      std::string record = "\n ";
      record.append(line).append("\r\n");
      EXPECT_NE(plan.find(record), std::string::npos) << line;
    }
    EXPECT_GT(rows, 0);
  }
}

}  // namespace
}  // namespace torlesk
