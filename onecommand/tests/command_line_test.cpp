// The command line of a one-command mode: GNU long options in any order,
// "--", the shared options and their values, and misuse in one line.
#include "onecommand/command_line.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "onecommand/deadline.h"

namespace onecommand {
namespace {

// The three specs cover the three kinds the parser tells apart: --model takes a value and may be
// given once, --fixed takes a value and may be repeated, --quiet takes none. The two flags are in
// that order, and --model relies on their defaults.
constexpr OptionSpec kOwn[] = {{"--model"}, {"--fixed", true, true}, {"--quiet", false}};

// What one call of the parser leaves behind, kept together so that a failed check can print the
// message beside the result.
struct Parsed {
  Parse parse;
  CommandLine line;
  std::string message;
};

// Joins the test's own table with the shared output and CSV tables, so -o, --format and --header
// are known here too.
Parsed parse(std::vector<std::string> words) {
  Parsed p;
  p.parse = parse_command_line(words, {kOwn, output_options, csv_options}, p.line, p.message);
  return p;
}

TEST(CommandLine, OptionsAndOperandsInAnyOrder) {
  // Mixes the spellings: a value after "=", a value as the next word, and a value attached to -o.
  // A lone "-" is an operand, and the last --model, coming after "--", is one too, so it is not
  // missing a value.
  const Parsed p = parse({"f.csv", "--model=A+B", "-", "--fixed", "A", "--fixed=B", "-oout.txt",
                          "--quiet", "--", "--model"});
  ASSERT_EQ(p.parse, Parse::run) << p.message;
  EXPECT_EQ(p.line.operands, (std::vector<std::string>{"f.csv", "-", "--model"}));
  // The options come out in the order given, with both --fixed entries kept, -o under the name
  // typed, and an empty value for --quiet.
  const std::vector<std::pair<std::string, std::string>> options = {
      {"--model", "A+B"}, {"--fixed", "A"}, {"--fixed", "B"}, {"-o", "out.txt"}, {"--quiet", ""}};
  EXPECT_EQ(p.line.options, options);
  EXPECT_EQ(parse({"--model", "x", "--help"}).parse, Parse::help);
  EXPECT_EQ(parse({"-h"}).parse, Parse::help);
  EXPECT_EQ(parse({"--version"}).parse, Parse::version);
  // After "--" even --help is only an operand, so the mode would run.
  EXPECT_EQ(parse({"--", "--help"}).parse, Parse::run);
}

TEST(CommandLine, MisuseSaysWhichOption) {
  // --mode is refused although it begins --model, so a shortened name is not completed. The
  // messages quote the option without its value, as for --quiet=1. The --header case shows that
  // the once-only rule also holds for a shared option without a value.
  const struct {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {{"--mode", "x"}, "unknown option '--mode'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--model"}, "option '--model' needs a value"},
      {{"--quiet=1"}, "option '--quiet' takes no value"},
      {{"--model", "a", "--model=b"}, "option '--model' given twice"},
      {{"--header", "--header"}, "option '--header' given twice"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.words);
    EXPECT_EQ(p.parse, Parse::misuse) << c.message;
    EXPECT_EQ(p.message, c.message);
  }
  std::ostringstream err;
  // std::cerr writes into err only for this one call. Its own buffer goes back before the checks,
  // since err is destroyed at the end of the test and std::cerr must not be left pointing into it.
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  const int status = report_misuse("quindo", "unknown option '--x'");
  std::cerr.rdbuf(old);
  EXPECT_EQ(status, 64);
  EXPECT_EQ(err.str(), "quindo: unknown option '--x'\nTry 'quindo --help' for more information.\n");
}

TEST(CommandLine, SharedOptions) {
  // One options object serves the whole test, so what an earlier call took still counts in the
  // later ones.
  CommonOptions options;
  std::string message;
  EXPECT_EQ(take_common_option("--format", "json", options, message), Taken::yes);
  EXPECT_EQ(options.format, OutputFormat::json);
  EXPECT_EQ(take_common_option("--format", "xml", options, message), Taken::misuse);
  EXPECT_EQ(message, "--format takes text, json or csv, not 'xml'");
  EXPECT_EQ(take_common_option("--output", "r.txt", options, message), Taken::yes);
  // --output and -o are two names of one option: r.txt is already taken, so the second name is
  // misuse even though it was not itself given before.
  EXPECT_EQ(take_common_option("-o", "s.txt", options, message), Taken::misuse);
  EXPECT_EQ(take_common_option("--missing", "-99,none", options, message), Taken::yes);
  EXPECT_EQ(options.csv.missing_words, (std::vector<std::string>{"-99", "none"}));
  EXPECT_EQ(take_common_option("--no-header", "", options, message), Taken::yes);
  EXPECT_EQ(options.csv.header, HeaderMode::absent);
  EXPECT_EQ(take_common_option("--max-memory", "2G", options, message), Taken::yes);
  // 2G is 2 * 2^30 = 2147483648 bytes. The 64-bit operand matters, as this does not fit a 32-bit
  // int.
  EXPECT_EQ(options.max_memory, std::uint64_t{2} << 30);
  // Taken::no is no error: it is the answer on which take_options hands the option to the mode.
  EXPECT_EQ(take_common_option("--model", "A", options, message), Taken::no);
}

// The mode's own options reach it in order, after the shared ones are
// taken; the first misfit, shared or own, ends the taking.
TEST(CommandLine, BoundsLevelAndAlternative) {
  CommonOptions options;
  std::string message;
  EXPECT_EQ(options.alternative, Alternative::two_sided);
  EXPECT_EQ(options.level, "0.95");
  EXPECT_EQ(take_common_option("--level", ".99", options, message), Taken::yes);
  // The level is kept both as typed and as a number, so ".99" does not turn into "0.99".
  EXPECT_EQ(options.level, ".99");
  EXPECT_DOUBLE_EQ(options.level_value, 0.99);
  EXPECT_EQ(take_common_option("--alternative", "less", options, message), Taken::yes);
  EXPECT_EQ(alternative_name(options.alternative), "less");
  EXPECT_EQ(take_common_option("--max-time", "2.5", options, message), Taken::yes);
  EXPECT_DOUBLE_EQ(options.max_time, 2.5);
  EXPECT_EQ(take_common_option("--threads", "3", options, message), Taken::yes);
  EXPECT_EQ(threads_to_use(options), 3);
  EXPECT_GE(available_cores(), 1);
  // Both bounds of --level are excluded, a percentage such as 95 is refused, and so is 9.5e-1,
  // although its value is 0.95: the form of the text counts, not just its value. The limits of
  // --max-time and --threads are tried at 0, the first value too small.
  const struct {
    const char* name;
    const char* value;
    const char* message;
  } misuses[] = {
      {"--level", "1", "--level takes a decimal between 0 and 1 such as 0.95, not '1'"},
      {"--level", "0", "--level takes a decimal between 0 and 1 such as 0.95, not '0'"},
      {"--level", "95", "--level takes a decimal between 0 and 1 such as 0.95, not '95'"},
      {"--level", "9.5e-1", "--level takes a decimal between 0 and 1 such as 0.95, not '9.5e-1'"},
      {"--alternative", "two.sided",
       "--alternative takes two-sided, less or greater, not 'two.sided'"},
      {"--max-time", "0", "--max-time takes a number of seconds above 0, not '0'"},
      {"--max-time", "-1", "--max-time takes a number of seconds above 0, not '-1'"},
      {"--threads", "0", "--threads takes a whole number from 1 to 1024, not '0'"},
  };
  for (const auto& m : misuses) {
    // The same message string is used in every round, so a misuse that failed to set it would show
    // the text of the round before.
    EXPECT_EQ(take_common_option(m.name, m.value, options, message), Taken::misuse) << m.value;
    EXPECT_EQ(message, m.message);
  }
  // A default Deadline has no limit. The tiny one below is asked only whether it is bounded, so no
  // check here depends on how fast the test runs.
  EXPECT_FALSE(Deadline().bounded());
  EXPECT_FALSE(Deadline().passed());
  EXPECT_TRUE(Deadline(1e-9).bounded());
  EXPECT_EQ(Deadline(60).stopped("the exact test"),
            "the exact test was stopped after 60 s (--max-time 60)");
}

TEST(CommandLine, TakingOptionsInOrder) {
  const Parsed p = parse({"--fixed", "A", "--format=csv", "--quiet", "--fixed", "B", "-o", "f"});
  ASSERT_EQ(p.parse, Parse::run) << p.message;
  CommonOptions options;
  std::string message;
  std::vector<std::string> own;
  // Notes each option before judging it, so the refused one is in the list as well. A value of "B"
  // stands for one the mode rejects.
  auto take = [&own](const std::string& name, const std::string& value) {
    own.push_back(name + "=" + value);
    return value != "B";
  };
  EXPECT_EQ(take_options(p.line, options, message, take), Parse::misuse);
  // --format is absent because the shared options took it, and the rest keep their order.
  // --fixed=B is the last entry, as its refusal ended the loop before -o.
  EXPECT_EQ(own, (std::vector<std::string>{"--fixed=A", "--quiet=", "--fixed=B"}));
  EXPECT_EQ(options.format, OutputFormat::csv);
  EXPECT_EQ(options.output_file, "");  // never reached

  // The callback holds own by reference, so clearing it starts a fresh list for the second command
  // line.
  own.clear();
  const Parsed bad = parse({"--fixed", "A", "--format", "xml", "--fixed", "C"});
  EXPECT_EQ(take_options(bad.line, options, message, take), Parse::misuse);
  EXPECT_EQ(message, "--format takes text, json or csv, not 'xml'");
  // Here a shared option is the misfit: the callback saw what came before --format but not the
  // --fixed C after it.
  EXPECT_EQ(own, (std::vector<std::string>{"--fixed=A"}));
}

// Help and version on standard output with status 0; misuse on standard
// error with status 64.
TEST(CommandLine, EndsWithoutARun) {
  // Each case gives the text of both streams, so output that strays to the wrong one fails as
  // well. The call below passes the usage and the misuse text every time, and only the matching
  // case may print its own.
  const struct {
    Parse parse;
    int status;
    std::string out, err;
  } cases[] = {
      {Parse::help, 0, "Usage: quindo ...\n", ""},
      {Parse::version, 0,
       "quindo 1.0\n"
       "Copyright (c) 2026 the suite's authors\n"
       "License MIT: the MIT License <https://opensource.org/license/mit>.\n"
       "This is free software: you are free to change and redistribute it.\n"
       "There is NO WARRANTY, to the extent permitted by law.\n",
       ""},
      {Parse::misuse, 64, "",
       "quindo: --levels is bad\nTry 'quindo --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
    std::streambuf* old_err = std::cerr.rdbuf(err.rdbuf());
    const int status =
        end_without_run(c.parse, "quindo", "1.0", "Usage: quindo ...\n", "--levels is bad");
    // Both buffers are put back before the checks, so that a failure is printed to the real output
    // and not into the captured text.
    std::cout.rdbuf(old_out);
    std::cerr.rdbuf(old_err);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

// Suffixes are powers of 1024, with or without B or iB: 64K is 65536 and 3MB is 3 * 2^20 =
// 3145728, not 3000000. Zero, fractions, signs and unknown letters are refused. 99999999999T would
// be about 1.1e23 bytes, far above the 64-bit limit of about 1.8e19, so it must fail and not wrap
// around.
TEST(CommandLine, Numbers) {
  const struct {
    const char* text;
    bool ok;
    std::uint64_t bytes;
  } sizes[] = {
      {"1000", true, 1000},
      {"64K", true, 64 << 10},
      {"512M", true, 512u << 20},
      {"1G", true, 1u << 30},
      {"2GiB", true, 2ull << 30},
      {"3MB", true, 3u << 20},
      {"0", false, 0},
      {"", false, 0},
      {"1.5G", false, 0},
      {"12X", false, 0},
      {"-1K", false, 0},
      {"99999999999T", false, 0},
  };
  for (const auto& c : sizes) {
    std::uint64_t bytes = 0;
    EXPECT_EQ(parse_size(c.text, bytes), c.ok) << c.text;
    // The byte count is compared only on success; nothing is asked of it after a refusal.
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
  std::int64_t whole = 0;
  // The caller gives the range, both ends meant as allowed values: 30000 is one above the upper
  // end. A plus sign is accepted, but "1.0" is not, though its value is whole.
  EXPECT_TRUE(parse_whole("+12", 1, 29999, whole));
  EXPECT_EQ(whole, 12);
  EXPECT_FALSE(parse_whole("30000", 1, 29999, whole));
  EXPECT_FALSE(parse_whole("1.0", 1, 29999, whole));
  double real = 0;
  EXPECT_TRUE(parse_real("-1.5e3", real));
  EXPECT_EQ(real, -1500.0);
  // Only finite numbers with a decimal point pass; the decimal comma belongs to the CSV fields,
  // not to the command line.
  EXPECT_FALSE(parse_real("inf", real));
  EXPECT_FALSE(parse_real("1,5", real));
  // An empty item between two commas is kept, so the positions of the others do not shift.
  EXPECT_EQ(split_list("A,,B"), (std::vector<std::string>{"A", "", "B"}));
  // Blanks go from both ends only; the one inside the name stays.
  EXPECT_EQ(without_blanks("  Drug A "), "Drug A");
  EXPECT_EQ(without_blanks("   "), "");
  EXPECT_EQ(without_blanks("\tA"), "\tA");  // only blanks
}

}  // namespace
}  // namespace onecommand
