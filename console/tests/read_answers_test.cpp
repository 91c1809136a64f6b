// Reading typed answers: free-form numbers, characters and fixed fields, the
// console line limit, the recoveries and the end of the input.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/testing/session.h"

namespace console {
namespace {

using testing::Session;

constexpr auto kA1 = format_text<"(A1)">;
constexpr auto kA = format_text<"(A)">;
constexpr auto kInteger = format_text<"(BN,I10)">;
constexpr auto kReal = format_text<"(BN,F18.0)">;

struct IntegerListCase {
  const char* answers;
  ReadStatus status;
  std::array<std::int32_t, 3> values;  // each variable starts at -1
};

TEST(ConsoleReadList, ThreeIntegers) {
  const IntegerListCase cases[] = {
      {"1 2 3\n", ReadStatus::ok, {1, 2, 3}},
      {"1,2,3\n", ReadStatus::ok, {1, 2, 3}},
      {"  1 ,  2 ,3  \n", ReadStatus::ok, {1, 2, 3}},
      {"1\t2\t3\n", ReadStatus::ok, {1, 2, 3}},
      {"+7 -8 0\n", ReadStatus::ok, {7, -8, 0}},
      {"1,,3\n", ReadStatus::ok, {1, -1, 3}},
      {",5,6\n", ReadStatus::ok, {-1, 5, 6}},
      {"2*7\n", ReadStatus::ended, {7, 7, -1}},  // waits for the third value
      {"2*7 8\n", ReadStatus::ok, {7, 7, 8}},
      {"2* 9\n", ReadStatus::ok, {-1, -1, 9}},
      {"1 5*4\n", ReadStatus::ok, {1, 4, 4}},  // a repeat beyond the last variable is dropped
      {"4/\n", ReadStatus::ok, {4, -1, -1}},
      {"4 / 5 6\n", ReadStatus::ok, {4, -1, -1}},
      {"5\n\n6 7\n", ReadStatus::ok, {5, 6, 7}},  // waits on further lines
      {"5,\n6\n7\n", ReadStatus::ok, {5, 6, 7}},
      {"1 2 3 4 5\n", ReadStatus::ok, {1, 2, 3}},
      {"-2147483648 2147483647 0\n", ReadStatus::ok, {-2147483648, 2147483647, 0}},
      {"3.0\n", ReadStatus::failed, {-1, -1, -1}},
      {"1 2 x\n", ReadStatus::failed, {1, 2, -1}},  // assigned one at a time
      {"1e3\n", ReadStatus::failed, {-1, -1, -1}},
      {"'1'\n", ReadStatus::failed, {-1, -1, -1}},
      {"2147483648\n", ReadStatus::failed, {-1, -1, -1}},
      {"1-\n", ReadStatus::failed, {-1, -1, -1}},
      {"0*5\n", ReadStatus::failed, {-1, -1, -1}},
      {"*5\n", ReadStatus::failed, {-1, -1, -1}},
      {"x*5\n", ReadStatus::failed, {-1, -1, -1}},
      {"5\n", ReadStatus::ended, {5, -1, -1}},  // the input ends inside the read
      {"", ReadStatus::ended, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    Session s(c.answers);
    std::int32_t a = -1, b = -1, d = -1;
    EXPECT_EQ(read_list(s.con.user(), Recovery::failure_and_end, a, b, d), c.status) << c.answers;
    EXPECT_EQ((std::array<std::int32_t, 3>{a, b, d}), c.values) << c.answers;
  }
}

// A long list named one variable at a time: 150 values over several lines,
// two of them kept, the rest dropped into one scratch real; a null and a
// slash keep what the kept variables held.
TEST(ConsoleReadList, LongListOneVariableAtATime) {
  // The values from..to, ten to a line.
  const auto values = [](int from, int to) {
    std::string lines;
    for (int i = from; i <= to; ++i)
      lines += std::to_string(i) + (i % 10 == 0 || i == to ? "\n" : " ");
    return lines;
  };
  struct Case {
    std::string answers;
    ReadStatus status;
    float at_7, at_120;  // both start at -1
  };
  const Case cases[] = {
      {values(1, 150), ReadStatus::ok, 7.0f, 120.0f},
      {"1 2 3 4 5 6 ,, 8\n" + values(1, 150), ReadStatus::ok, -1.0f, 112.0f},
      {values(1, 100) + "101 /\n", ReadStatus::ok, 7.0f, -1.0f},
      {values(1, 149), ReadStatus::ended, 7.0f, 120.0f},  // the list is cut short
      {"1 2 3 4 5 6 7 x\n", ReadStatus::failed, 7.0f, -1.0f},
  };
  for (const auto& c : cases) {
    Session s(c.answers);
    float at_7 = -1.0f, at_120 = -1.0f, scratch = 0.0f;
    const auto item_at = [&](std::size_t i) -> ReadItem {
      if (i == 6) return ReadItem(at_7);
      if (i == 119) return ReadItem(at_120);
      return ReadItem(scratch);
    };
    EXPECT_EQ(read_list(s.con.user(), Recovery::failure_and_end, 150, item_at), c.status)
        << c.answers;
    EXPECT_EQ(at_7, c.at_7) << c.answers;
    EXPECT_EQ(at_120, c.at_120) << c.answers;
  }
}

struct RealListCase {
  const char* answer;
  ReadStatus status;
  float value;  // the variable starts at -1
};

TEST(ConsoleReadList, OneReal) {
  const RealListCase cases[] = {
      {"2.5", ReadStatus::ok, 2.5f},       {"3", ReadStatus::ok, 3.0f},
      {"-.25", ReadStatus::ok, -0.25f},    {"5.", ReadStatus::ok, 5.0f},
      {"1.5E3", ReadStatus::ok, 1500.0f},  {"1.5e-3", ReadStatus::ok, 1.5e-3f},
      {"2.5D+1", ReadStatus::ok, 25.0f},   {"1.5d-2", ReadStatus::ok, 0.015f},
      {"1.5-3", ReadStatus::ok, 1.5e-3f},  {"1.5+3", ReadStatus::failed, -1.0f},
      {"1.5E+3", ReadStatus::ok, 1500.0f}, {"15+3", ReadStatus::failed, -1.0f},
      {"0.1", ReadStatus::ok, 0.1f},       {"12345678.9", ReadStatus::ok, 12345679.0f},
      {"3.4e38", ReadStatus::ok, 3.4e38f}, {"1e-40", ReadStatus::ok, 1e-40f},
      {"1e-50", ReadStatus::ok, 0.0f},     {"0.000e99999", ReadStatus::ok, 0.0f},
      {"1e39", ReadStatus::failed, -1.0f}, {"-4e38", ReadStatus::failed, -1.0f},
      {"1.5e", ReadStatus::failed, -1.0f}, {"1.5-", ReadStatus::failed, -1.0f},
      {".", ReadStatus::failed, -1.0f},    {"1.2.3", ReadStatus::failed, -1.0f},
      {"e5", ReadStatus::failed, -1.0f},   {"abc", ReadStatus::failed, -1.0f},
      {"1.5x", ReadStatus::failed, -1.0f}, {"--1", ReadStatus::failed, -1.0f},
  };
  for (const auto& c : cases) {
    Session s(std::string(c.answer) + "\n");
    float x = -1.0f;
    EXPECT_EQ(read_list(s.con.user(), Recovery::failure, x), c.status) << c.answer;
    EXPECT_EQ(x, c.value) << c.answer;
  }
}

// A fixed array of items is taken whole as a span.
static_assert(requires(Unit& u, std::array<ReadItem, 3>& items) {
  read_list(u, Recovery::none, items);
});

// A fixed array of items filled in a loop, read over its first n; an item
// left unbound passes over a value, which must still read as a real.
TEST(ConsoleReadList, FixedArrayOfItems) {
  struct Case {
    const char* answers;
    bool bind_middle;  // false: the second item is left unbound
    ReadStatus status;
    std::array<float, 4> values;  // each variable starts at -1
  };
  const Case cases[] = {
      {"1 2 3 4\n", true, ReadStatus::ok, {1, 2, 3, -1}},  // the fourth is not among the first 3
      {"1 2 3\n", false, ReadStatus::ok, {1, -1, 3, -1}},
      {"1 2.5e1,3\n", false, ReadStatus::ok, {1, -1, 3, -1}},
      {"1 abc 3\n", false, ReadStatus::failed, {1, -1, -1, -1}},
      {"1,,3\n", false, ReadStatus::ok, {1, -1, 3, -1}},
  };
  for (const auto& c : cases) {
    Session s(c.answers);
    std::array<float, 4> x{-1, -1, -1, -1};
    std::array<ReadItem, 4> items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i != 1 || c.bind_middle) items[i] = ReadItem(x[i]);
    }
    EXPECT_EQ(read_list(s.con.user(), Recovery::failure, std::span(items).first(3)), c.status)
        << c.answers;
    EXPECT_EQ(x, c.values) << c.answers;
  }
}

TEST(ConsoleReadFormatted, CharactersAndTexts) {
  struct Case {
    const char* answer;
    char first;
    const char* five;  // under (A) into a text of length 5
  };
  const Case cases[] = {
      {"yes", 'y', "yes  "},
      {"", ' ', "     "},
      {"abcdefgh", 'a', "abcde"},
      {" N", ' ', " N   "},
  };
  for (const auto& c : cases) {
    Session s(std::string(c.answer) + "\n" + c.answer + "\n" + c.answer + "\n");
    char letter = '?';
    FixedText<1> one{"?"};
    FixedText<5> text{"?????"};
    EXPECT_EQ(read_formatted(s.con.user(), kA1, Recovery::none, letter), ReadStatus::ok);
    EXPECT_EQ(read_formatted(s.con.user(), kA1, Recovery::none, one), ReadStatus::ok);
    EXPECT_EQ(read_formatted(s.con.user(), kA, Recovery::none, text), ReadStatus::ok);
    EXPECT_EQ(letter, c.first) << c.answer;
    EXPECT_EQ(one[0], c.first) << c.answer;
    EXPECT_EQ(text.view(), c.five) << c.answer;
  }
}

TEST(ConsoleReadFormatted, EachLabelTakesItsOwnLine) {
  Session s("first label\nsecond\n3rd one is much too long\n");
  std::array<FixedText<10>, 3> labels;
  EXPECT_EQ(read_formatted(s.con.user(), kA, Recovery::none, labels[0], labels[1], labels[2]),
            ReadStatus::ok);
  EXPECT_EQ(labels[0].view(), "first labe");
  EXPECT_EQ(labels[1].view(), "second    ");
  EXPECT_EQ(labels[2].view(), "3rd one is");
  EXPECT_EQ(s.screen.str(), "first label\nsecond\n3rd one is much too long\n");
}

TEST(ConsoleReadFormatted, IntegerField) {
  struct Case {
    const char* answer;
    ReadStatus status;
    std::int32_t value;  // starts at -1
  };
  const Case cases[] = {
      {"42", ReadStatus::ok, 42},
      {" 1 2 ", ReadStatus::ok, 12},
      {"-45", ReadStatus::ok, -45},
      {"+7", ReadStatus::ok, 7},
      {"", ReadStatus::ok, 0},
      {"   ", ReadStatus::ok, 0},
      {"-", ReadStatus::ok, 0},
      {"12,34", ReadStatus::ok, 12},
      {"12345678901", ReadStatus::ok, 1234567890},  // the first ten characters
      {"123456789x", ReadStatus::failed, -1},
      {"1234567890x", ReadStatus::ok, 1234567890},
      {"9999999999", ReadStatus::failed, -1},
      {"1.5", ReadStatus::failed, -1},
      {"abc", ReadStatus::failed, -1},
      {"1-2", ReadStatus::failed, -1},
      {"\t3", ReadStatus::failed, -1},
  };
  for (const auto& c : cases) {
    Session s(std::string(c.answer) + "\n");
    std::int32_t n = -1;
    EXPECT_EQ(read_formatted(s.con.user(), kInteger, Recovery::failure, n), c.status) << c.answer;
    EXPECT_EQ(n, c.value) << c.answer;
  }
}

TEST(ConsoleReadFormatted, RealField) {
  struct Case {
    const char* answer;
    ReadStatus status;
    float value;  // starts at -1
  };
  const Case cases[] = {
      {"2.5", ReadStatus::ok, 2.5f},
      {"1 000", ReadStatus::ok, 1000.0f},
      {"17", ReadStatus::ok, 17.0f},
      {"-.5", ReadStatus::ok, -0.5f},
      {"1.5E3", ReadStatus::ok, 1500.0f},
      {"2d-1", ReadStatus::ok, 0.2f},
      {"2.5e+1", ReadStatus::ok, 25.0f},
      {"4D2", ReadStatus::ok, 400.0f},
      {"", ReadStatus::ok, 0.0f},
      {"+", ReadStatus::ok, 0.0f},
      {".", ReadStatus::ok, 0.0f},
      {"+.", ReadStatus::ok, 0.0f},
      {" - . ", ReadStatus::ok, 0.0f},
      {"+-", ReadStatus::failed, -1.0f},
      {"3.25,9", ReadStatus::ok, 3.25f},
      {"1234567890123456789", ReadStatus::ok, 123456789012345678.0f},  // 18 characters
      {"1e39", ReadStatus::failed, -1.0f},
      {"abc", ReadStatus::failed, -1.0f},
      {"1.5-3", ReadStatus::failed, -1.0f},
      {"1.5E", ReadStatus::failed, -1.0f},
      {"..5", ReadStatus::failed, -1.0f},
  };
  for (const auto& c : cases) {
    Session s(std::string(c.answer) + "\n");
    float x = -1.0f;
    EXPECT_EQ(read_formatted(s.con.user(), kReal, Recovery::failure, x), c.status) << c.answer;
    EXPECT_EQ(x, c.value) << c.answer;
  }
}

TEST(ConsoleTypedLine, LongerThan132CharactersIsAFailedRead) {
  // A digit followed by blanks, built in place: 132 characters fit, 133 do not.
  std::string fits(132, ' ');
  fits.front() = '7';
  std::string too_long(133, ' ');
  too_long.front() = '8';
  Session s(fits + "\n" + too_long + "\n" + "9\n");
  std::int32_t n = -1;
  EXPECT_EQ(read_list(s.con.user(), Recovery::failure, n), ReadStatus::ok);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(read_list(s.con.user(), Recovery::failure, n), ReadStatus::failed);
  EXPECT_EQ(n, 7);  // the whole line is dropped
  EXPECT_EQ(read_list(s.con.user(), Recovery::failure, n), ReadStatus::ok);
  EXPECT_EQ(n, 9);
}

// The recoveries in their order, for a failed read, the first end of the
// input, and a read after that end.
TEST(ConsoleRecoveries, FailedReadAndEndOfInput) {
  struct Case {
    Recovery recovery;
    const char* answers;
    int reads;           // how many reads are made
    ReadStatus last;     // the status of the last one, when the run goes on
    const char* report;  // the report that ends the run instead, or ""
  };
  const char* kFormat = "? Error: Data format error in file USER\n  Error Code 1\n";
  const char* kEnd = "? Error: Operation error in file USER\n  Error Code 4\n";
  const Case cases[] = {
      {Recovery::none, "x\n", 1, ReadStatus::ok, kFormat},
      {Recovery::failure, "x\n", 1, ReadStatus::failed, ""},
      {Recovery::end, "x\n", 1, ReadStatus::ok, kFormat},
      {Recovery::failure_and_end, "x\n", 1, ReadStatus::failed, ""},
      {Recovery::none, "", 1, ReadStatus::ok, kEnd},
      {Recovery::failure, "", 1, ReadStatus::failed, ""},
      {Recovery::end, "", 1, ReadStatus::ended, ""},
      {Recovery::failure_and_end, "", 1, ReadStatus::ended, ""},
      {Recovery::failure, "", 2, ReadStatus::ok, kEnd},
      {Recovery::end, "", 2, ReadStatus::ok, kEnd},
      {Recovery::failure_and_end, "", 2, ReadStatus::ok, kEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("answers '") + c.answers + "' reads " + std::to_string(c.reads) +
                 " recovery " + std::to_string(static_cast<int>(c.recovery)));
    Session s(c.answers);
    ReadStatus last = ReadStatus::ok;
    const int status = s.run([&](Console& con) {
      float x = 0.0f;
      for (int i = 0; i < c.reads; ++i) last = read_list(con.user(), c.recovery, x);
    });
    const std::string echo = std::string(c.answers);
    if (*c.report != '\0') {
      EXPECT_EQ(status, 2);
      EXPECT_EQ(s.screen.str(), echo + c.report);
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(last, c.last);
      EXPECT_EQ(s.screen.str(), echo);
    }
  }
}

// A dialogue that asks again after every failed read must still end when the
// answers run out, whatever kind of read it makes.
TEST(ConsoleRecoveries, EveryKindOfReadEndsOnExhaustedInput) {
  const std::function<ReadStatus(Unit&)> reads[] = {
      [](Unit& u) {
        std::int32_t a = 0, b = 0;
        return read_list(u, Recovery::failure, a, b);
      },
      [](Unit& u) {
        float x = 0;
        return read_list(u, Recovery::failure_and_end, x);
      },
      [](Unit& u) {
        char c = ' ';
        return read_formatted(u, kA1, Recovery::failure, c);
      },
      [](Unit& u) {
        FixedText<8> t, v;
        return read_formatted(u, kA, Recovery::failure, t, v);
      },
      [](Unit& u) {
        std::int32_t n = 0;
        return read_formatted(u, kInteger, Recovery::failure, n);
      },
      [](Unit& u) {
        float x = 0;
        return read_formatted(u, kReal, Recovery::end, x);
      },
  };
  const std::string too_long(140, '7');
  for (const std::string& answers : {std::string(), too_long, too_long + "\n" + too_long + "\n"}) {
    for (std::size_t k = 0; k < std::size(reads); ++k) {
      SCOPED_TRACE("answers of " + std::to_string(answers.size()) + " characters, read " +
                   std::to_string(k));
      Session s(answers);
      int asked = 0;
      const int status = s.run([&](Console& con) {
        constexpr auto kAsk = format_text<"(' Value:  '$)">;
        for (;;) {
          ASSERT_LT(++asked, 20) << "the prompt repeats without end";
          write_formatted(con.user(), kAsk);
          if (reads[k](con.user()) == ReadStatus::ok) break;
        }
      });
      EXPECT_EQ(status, 2);  // the run ends with the error report
      EXPECT_NE(s.screen.str().find("? Error: "), std::string::npos);
    }
  }
}

TEST(ConsoleReading, AnswerEchoAndLineStates) {
  struct Case {
    const char* format;
    const char* screen;
  };
  const Case cases[] = {
      {"(' Number:  '$)", "Number:  5\nDone"},  // typed after the prompt
      {"(' Number?')", "Number?\n5\nDone"},     // typed on the line below
      {"(/' Number:  '$)", "\nNumber:  5\nDone"},
  };
  for (const auto& c : cases) {
    Session s("5\n");
    std::int32_t n = 0;
    write_formatted(s.con.user(), RuntimeFormatTable(c.format));
    ASSERT_EQ(read_list(s.con.user(), Recovery::none, n), ReadStatus::ok);
    EXPECT_EQ(s.con.user().line_state(), LineState::fresh);
    write_formatted(s.con.user(), RuntimeFormatTable("(' Done')"));
    EXPECT_EQ(s.screen.str(), c.screen) << c.format;
  }
  // A terminal echoes the typed line itself.
  Session t("5\n", {.keyboard_is_terminal = true});
  std::int32_t n = 0;
  write_formatted(t.con.user(), RuntimeFormatTable("(' Number:  '$)"));
  ASSERT_EQ(read_list(t.con.user(), Recovery::none, n), ReadStatus::ok);
  write_formatted(t.con.user(), RuntimeFormatTable("(/' Next')"));
  EXPECT_EQ(t.screen.str(), "Number:  \nNext");
}

TEST(ConsoleReading, DataFileToItsEnd) {
  Session s;
  testing::put_file(s.dir / "data.txt", "1 2\r\n3\r\n\r\n4.5\n5");
  Unit& data = s.con.unit(10);
  ASSERT_EQ(open_unit(data, "data.txt", Direction::read), 0);
  std::array<float, 2> x{};
  std::string values;
  ReadStatus status;
  while ((status = read_list(data, Recovery::end, x[0], x[1])) == ReadStatus::ok) {
    values += std::to_string(x[0]) + " " + std::to_string(x[1]) + ";";
  }
  EXPECT_EQ(status, ReadStatus::ended);
  EXPECT_EQ(values, "1.000000 2.000000;3.000000 4.500000;");
  EXPECT_EQ(x[0], 5.0f);  // the last case is cut short: 5 was assigned
  EXPECT_EQ(read_list(data, Recovery::end, x[0]), ReadStatus::ended);  // and again at its end
}

// With only a failure recovery, the end of a file is a failed read once; a
// read after that ends the run, so a loop that asks again cannot spin.
TEST(ConsoleReading, DataFileEndWithOnlyAFailureRecovery) {
  Session s;
  testing::put_file(s.dir / "data.txt", "1\n");
  std::vector<ReadStatus> seen;
  const int status = s.run([&](Console& con) {
    ASSERT_EQ(open_unit(con.unit(10), "data.txt", Direction::read), 0);
    float x = 0.0f;
    for (int i = 0; i < 5; ++i) seen.push_back(read_list(con.unit(10), Recovery::failure, x));
  });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(seen, (std::vector<ReadStatus>{ReadStatus::ok, ReadStatus::failed}));
  EXPECT_EQ(s.screen.str(), "? Error: Operation error in file data.txt\n  Error Code 4\n");
}

}  // namespace
}  // namespace console
