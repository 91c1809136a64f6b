// The plan in one command: the same plan as the dialogue for the same seeds
// and answers, in every mode; the CSV read back; every option's misfit.
#include "torlesk/plan_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/help_text.h"
#include "console/testing/session.h"
#include "onecommand/csv_records.h"
#include "torlesk/torlesk.h"

namespace torlesk {
namespace {

using console::testing::CommandRun;

// run_plan_command over the words, standard output and error captured, the
// clock at 14:35:07 unless time says otherwise.
CommandRun run_command(const std::vector<std::string>& words, TimeOfDay time = {14, 35, 7}) {
  return console::testing::run_command(
      [&words, time] { return run_plan_command(words, [time] { return time; }); });
}

// The dialogue's session file as the screen shows it: CRLF records, each
// with its carriage-control character first.
std::string as_on_screen(const std::string& session_file) {
  std::string screen;
  std::size_t from = 0;
  while (from < session_file.size()) {
    const std::size_t end = session_file.find("\r\n", from);
    const std::string record = session_file.substr(from, end - from);
    screen += record.substr(record.empty() ? 0 : 1) + "\n";
    from = end == std::string::npos ? session_file.size() : end + 2;
  }
  return screen;
}

// The listing of a dialogue answered in process, kept in its session file.
std::string dialogue_listing(const std::string& answers, TimeOfDay time = {14, 35, 7}) {
  console::testing::Session s("Y\nplan.txt\n" + answers);
  const int status =
      s.run([time](console::Console& c) { torlesk_main(c, [time] { return time; }); });
  EXPECT_EQ(status, 0) << s.screen.str();
  return as_on_screen(s.file("plan.txt"));
}

// Each subject's labels in a listing as the screen shows it, by block and
// subject: an assignment row holds one or two "NNN.     LABEL" entries (the
// number ending in column 10, the label in columns 17 to 31, the second
// entry 34 columns further on); a permutation entry holds its number and up
// to three labels, 20 columns apart, and a line of 24 blanks before it
// continues them. A block heading is a line of four blanks and the label.
std::map<std::pair<int, int>, std::vector<std::string>> listed_subjects(const std::string& listing,
                                                                        bool permuting) {
  std::map<std::pair<int, int>, std::vector<std::string>> subjects;
  auto label_at = [](const std::string& line, std::size_t column) {
    std::string label = column < line.size() ? line.substr(column, 15) : "";
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
  };
  auto number_at = [](const std::string& line, std::size_t column) {
    return std::stoi(line.substr(column, 3));
  };
  int block = 1;
  bool headed = false;
  int last = 0;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("    ") && line.size() > 4 && line[4] != ' ') {
      block += headed ? 1 : 0;
      headed = true;
      continue;
    }
    if (line.size() > 10 && line[10] == '.' && line.starts_with("       ")) {
      last = number_at(line, 7);
      if (permuting) {
        auto& labels = subjects[{block, last}];
        for (std::size_t c = 16; c < line.size(); c += 20) labels.push_back(label_at(line, c));
      } else {
        subjects[{block, last}] = {label_at(line, 16)};
        if (line.size() > 44 && line[44] == '.') {
          subjects[{block, number_at(line, 41)}] = {label_at(line, 50)};
        }
      }
    } else if (permuting && line.starts_with(std::string(24, ' ')) && line.size() > 24 &&
               line[24] != ' ') {
      for (std::size_t c = 24; c < line.size(); c += 20) {
        subjects[{block, last}].push_back(label_at(line, c));
      }
    }
  }
  return subjects;
}

// The records of a CSV text, read by the shared reader.
std::vector<std::vector<std::string>> csv_records(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  onecommand::CsvRecords reader(file);
  onecommand::InputError error;
  while (reader.next(error) == onecommand::CsvRecords::Next::record) {
    std::vector<std::string>& record = records.emplace_back();
    for (std::size_t i = 0; i < reader.fields(); ++i) record.emplace_back(reader.field(i));
  }
  EXPECT_TRUE(error.message.empty()) << error.message;
  std::fclose(file);
  return records;
}

std::vector<std::string> with(std::vector<std::string> words, std::vector<std::string> more) {
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

// Every mode, through the dialogue and in one command with the same seeds
// and answers: the text output is the dialogue's listing, seeds line
// included, byte for byte, and the CSV rows give each subject the labels
// the listing shows.
TEST(PlanCommand, SamePlanAsTheDialogue) {
  const struct {
    const char* name;
    std::string answers;  // after the session file: seeds, then the plan
    std::vector<std::string> words;
    bool permuting;
  } cases[] = {
      {"assigned freely, one block",
       "Y\n123,456,789\n1\n9\nA\n3\none\ntwo\nthree\n1\n",
       {"--subjects", "9", "--assign", "one,two,three", "--seeds", "123,456,789"},
       false},
      {"equal numbers, three labelled blocks",
       "Y\n2,2,2\n3\nNorth\nSouth\nEast and West\n12\na\n4\nw\nx\ny\nz\n2\n",
       {"--subjects", "12", "--assign", "w,x,y,z", "--balance", "equal", "--block-labels",
        "North;South;East and West", "--seeds", "2,2,2"},
       false},
      {"prescribed numbers, two blocks, 85 subjects",
       "Y\n29999,17,4242\n2\nOne\nTwo\n85\nA\n3\nDrug A\nDrug B\nPlacebo\n3\n40 30 15\n",
       {"--subjects", "85", "--assign", "Drug A,Drug B,Placebo", "--balance", "40,30,15",
        "--block-labels", "One;Two", "--seeds", "29999,17,4242"},
       false},
      {"permuted freely, 4 treatments, two blocks",
       "Y\n500,600,700\n2\nB1\nB2\n7\nP\n4\nw\nx\ny\nz\n",
       {"--subjects", "7", "--permute", "w,x,y,z", "--block-labels", "B1;B2", "--seeds",
        "500,600,700"},
       true},
      {"permuted freely where equal numbers could be asked",
       "Y\n500,600,700\n1\n12\nP\n3\nx\ny\nz\n1\n",
       {"--subjects", "12", "--permute", "x,y,z", "--balance", "none", "--seeds", "500,600,700"},
       true},
      {"each ordering equally often, five treatments",
       "Y\n31,41,59\n1\n120\np\n5\nA\nB\nC\nD\nE\n2\n",
       {"--subjects", "120", "--permute", "A,B,C,D,E", "--balance", "equal", "--seeds", "31,41,59"},
       true},
  };
  for (const auto& c : cases) {
    const std::string listing = dialogue_listing(c.answers);
    const CommandRun text = run_command(c.words);
    ASSERT_EQ(text.status, 0) << c.name << text.err;
    EXPECT_EQ(text.out, listing) << c.name;

    const CommandRun csv = run_command(with(c.words, {"--format", "csv"}));
    ASSERT_EQ(csv.status, 0) << c.name << csv.err;
    const auto records = csv_records(csv.out);
    const auto subjects = listed_subjects(listing, c.permuting);
    ASSERT_EQ(records.size(), subjects.size() + 1) << c.name;
    for (std::size_t r = 1; r < records.size(); ++r) {
      const auto& record = records[r];
      ASSERT_EQ(record.size(), records[0].size()) << c.name << " row " << r;
      EXPECT_EQ(record[0], std::to_string(r)) << c.name;
      const std::pair<int, int> key{std::stoi(record[1]), std::stoi(record[3])};
      const std::vector<std::string> treatments(record.begin() + 4, record.end() - 2);
      EXPECT_EQ(treatments, subjects.at(key)) << c.name << " row " << r;
    }
  }
}

// Without --seeds the seeds come from the clock as the dialogue takes them;
// every seed a listing can show (1 at 00:00:00) is taken back by --seeds.
TEST(PlanCommand, ClockSeedsAndTheirReplay) {
  const std::vector<std::string> plan = {"--subjects", "10", "--assign", "A,B", "--blocks", "2"};
  const std::string blocks = "2\nx\ny\n10\nA\n2\nA\nB\n1\n";
  const struct {
    TimeOfDay time;
    const char* seeds;
  } cases[] = {{{14, 35, 7}, "23512,20726,11438"}, {{0, 0, 0}, "1,1,1"}};
  for (const auto& c : cases) {
    const CommandRun from_clock = run_command(plan, c.time);
    ASSERT_EQ(from_clock.status, 0) << from_clock.err;
    std::string listing = dialogue_listing("N\n" + blocks, c.time);
    // The dialogue's labels x and y head its blocks; the command's are blank.
    for (const std::string label : {"x", "y"}) {
      listing.replace(listing.find("\n    " + label + " "), 6, "\n     ");
    }
    EXPECT_EQ(from_clock.out, listing);
    EXPECT_EQ(run_command(with(plan, {"--seeds", c.seeds}), {3, 4, 5}).out, from_clock.out);

    const CommandRun json = run_command(with(plan, {"--format=json"}), c.time);
    EXPECT_NE(json.out.find("\"seeds_from\": \"clock\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find(std::string("--seeds ") + c.seeds + "\""), std::string::npos);
  }
}

// From seeds 123, 456, 789 the draws are .706161, .918127 and .147722: among
// three treatments, 3, 3 and 1. The CSV quotes what needs it, and each row's
// seeds and options make the plan again (a label with a quote in it quoted
// as the label lists are read).
TEST(PlanCommand, CsvRowsByHand) {
  const CommandRun r =
      run_command({"--subjects", "3", "--assign", "one,\"say \"\"two\"\"\",x y", "--seeds",
                   "123,456,789", "--format", "csv", "--block-labels", "Site, 1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string options =
      "\"--subjects 3 --assign 'one,\"\"say \"\"\"\"two\"\"\"\"\"\",x y' --block-labels 'Site, 1' "
      "--seeds 123,456,789\"";
  EXPECT_EQ(r.out,
            "number,block,block_label,subject,treatment,seeds,options\n"
            "1,1,\"Site, 1\",1,x y,\"123,456,789\"," +
                options +
                "\n"
                "2,1,\"Site, 1\",2,x y,\"123,456,789\"," +
                options +
                "\n"
                "3,1,\"Site, 1\",3,one,\"123,456,789\"," +
                options + "\n");
  const auto records = csv_records(r.out);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1][2], "Site, 1");
  EXPECT_EQ(records[1][6],
            "--subjects 3 --assign 'one,\"say \"\"two\"\"\",x y' --block-labels 'Site, 1' "
            "--seeds 123,456,789");
}

// Labels in the lists follow CSV quoting: a quoted label may hold the
// separator, and the options written back quote it again, so that they make
// the same plan.
TEST(PlanCommand, QuotedLabelsHoldTheSeparator) {
  const CommandRun r =
      run_command({"--subjects", "4", "--assign", "\"a,b\", c", "--block-labels",
                   "\"North; upper\";South", "--seeds", "1,2,3", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto records = csv_records(r.out);
  ASSERT_EQ(records.size(), 9u);
  for (std::size_t row = 1; row < records.size(); ++row) {
    EXPECT_TRUE(records[row][4] == "a,b" || records[row][4] == "c") << records[row][4];
    EXPECT_EQ(records[row][2], row <= 4 ? "North; upper" : "South");
  }
  const std::string& options = records[1][6];
  EXPECT_EQ(options,
            "--subjects 4 --assign '\"a,b\",c' --block-labels '\"North; upper\";South' --seeds "
            "1,2,3");
}

TEST(PlanCommand, Misfits) {
  const std::vector<std::string> assign = {"--subjects", "10", "--assign", "A,B"};
  const std::string labels21 = "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u";
  const std::string blocks21 = "a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r;s;t;u";
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--assign", "A,B"}, "--subjects is needed"},
      {{"--subjects", "10"}, "--assign or --permute is needed"},
      {{"--subjects", "0", "--assign", "A,B"},
       "--subjects takes a whole number from 1 to 400, not '0'"},
      {{"--subjects", "401", "--assign", "A,B"},
       "--subjects takes a whole number from 1 to 400, not '401'"},
      {{"--subjects", "1.5", "--assign", "A,B"},
       "--subjects takes a whole number from 1 to 400, not '1.5'"},
      {{"--subjects", "4", "--assign", "A"}, "--assign takes 2 to 20 treatment labels, not 1"},
      {{"--subjects", "4", "--assign", labels21},
       "--assign takes 2 to 20 treatment labels, not 21"},
      {{"--subjects", "4", "--permute", "a,b,c,d,e,f"},
       "--permute takes 2 to 5 treatment labels, not 6"},
      {{"--subjects", "4", "--assign", "A,,B"}, "--assign has an empty label in 'A,,B'"},
      {{"--subjects", "4", "--assign", "A,\"B"},
       "--assign: the quote at column 3 is not closed in 'A,\"B'"},
      {{"--subjects", "4", "--assign", "\"A\"x,B"},
       "--assign: text after the closing quote at column 4 in '\"A\"x,B'"},
      {{"--subjects", "4", "--assign", "A,\"\""}, "--assign has an empty label in 'A,\"\"'"},
      {{"--subjects", "4", "--assign", "A,sixteen letters!"},
       "--assign: the label 'sixteen letters!' is longer than 15 characters"},
      {{"--subjects", "4", "--assign", "A,B\tC"}, "--assign: a label holds a control character"},
      {{"--subjects", "4", "--assign", "A,B", "--permute", "A,B"},
       "one of --assign and --permute, once"},
      {with(assign, {"--assign", "C,D"}), "option '--assign' given twice"},
      {{"--subjects", "10", "--assign", "A,B,C", "--balance", "equal"},
       "--balance equal needs --subjects a multiple of 3 (the treatments), not 10"},
      {{"--subjects", "10", "--permute", "A,B,C", "--balance", "equal"},
       "--balance equal needs --subjects a multiple of 6 (the orderings of 3 treatments), not 10"},
      {with(assign, {"--balance", "5,4"}), "--balance counts add up to 9, not --subjects 10"},
      {with(assign, {"--balance", "5,3,2"}), "--balance gives 3 counts for 2 treatments"},
      {with(assign, {"--balance", "12,-2"}),
       "--balance takes none, equal or a count (0 to 400) for each treatment, not '12,-2'"},
      {with(assign, {"--balance", "some"}),
       "--balance takes none, equal or a count (0 to 400) for each treatment, not 'some'"},
      {{"--subjects", "12", "--permute", "A,B", "--balance", "6,6"},
       "--balance takes none or equal with --permute, not '6,6'"},
      {with(assign, {"--blocks", "0"}), "--blocks takes a whole number from 1 to 20, not '0'"},
      {with(assign, {"--blocks", "21"}), "--blocks takes a whole number from 1 to 20, not '21'"},
      {with(assign, {"--block-labels", blocks21}), "--block-labels names 21 blocks; at most 20"},
      {with(assign, {"--block-labels", "a;" + std::string(41, 'x')}),
       "--block-labels: the label '" + std::string(41, 'x') + "' is longer than 40 characters"},
      {with(assign, {"--blocks", "2", "--block-labels", "a;b;c"}),
       "--blocks 2 but --block-labels names 3"},
      {with(assign, {"--seeds", "0,5,5"}),
       "--seeds takes three whole numbers from 1 to 29999, as S1,S2,S3, not '0,5,5'"},
      {with(assign, {"--seeds", "30000,5,5"}),
       "--seeds takes three whole numbers from 1 to 29999, as S1,S2,S3, not '30000,5,5'"},
      {with(assign, {"--seeds", "5,5"}),
       "--seeds takes three whole numbers from 1 to 29999, as S1,S2,S3, not '5,5'"},
      {with(assign, {"--format", "xml"}), "--format takes text, json or csv, not 'xml'"},
      {with(assign, {"--colour"}), "unknown option '--colour'"},
      {with(assign, {"plan.csv"}), "unexpected word 'plan.csv'"},
      {with(assign, {"-o"}), "option '-o' needs a value"},
  };
  for (const auto& c : cases) {
    const CommandRun r = run_command(c.words);
    EXPECT_EQ(r.status, 64) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "torlesk: " + c.message + "\nTry 'torlesk --help' for more information.\n");
  }
  // The limits themselves are taken.
  EXPECT_EQ(run_command({"--subjects", "400", "--assign", labels21.substr(2), "--block-labels",
                         blocks21.substr(2), "--seeds", "29999,29999,29999"})
                .status,
            0);
}

TEST(PlanCommand, OutputFileWholeOrNotAtAll) {
  const console::testing::ScratchFolder folder;
  const std::string path = (folder.path() / "plan.json").string();
  const std::vector<std::string> words = {"--subjects", "6",     "--permute", "A,B,C",
                                          "--seeds",    "7,8,9", "--format",  "json"};
  const CommandRun written = run_command(with(words, {"-o", path}));
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(folder.bytes("plan.json"), run_command(words).out);

  const std::string nowhere = (folder.path() / "no-such-folder" / "plan.json").string();
  const CommandRun failed = run_command(with(words, {"--output", nowhere}));
  EXPECT_EQ(failed.status, 2);
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("torlesk: cannot write the output: ")) << failed.err;
  EXPECT_FALSE(std::filesystem::exists(nowhere));

  const CommandRun help = run_command({"--subjects", "4", "--help"});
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
}  // namespace torlesk
