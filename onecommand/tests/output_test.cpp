// The outputs of a one-command mode: JSON always valid UTF-8 and laid out
// as built, CSV fields quoted as RFC 4180 has them, and a result written
// whole or not at all, every failed write reported.
#include "onecommand/output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "onecommand/csv_writer.h"
#include "onecommand/json_writer.h"

namespace onecommand {
namespace {

TEST(Output, JsonStringsAreValidUtf8) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\nend\ttab\x01", "\"line\\nend\\ttab\\u0001\""},
      {"Gr\xc3\xb6\xc3\x9f"
       "e",
       "\"Gr\xc3\xb6\xc3\x9f"
       "e\""},  // valid UTF-8 kept
      {"Gr\xf6\xdf"
       "e",
       "\"Gr\xef\xbf\xbd\xef\xbf\xbd"
       "e\""},                                                       // a code page's bytes
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // an overlong "/"
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                  // U+1F600
      {"\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.text;
  EXPECT_EQ(json_number(0.1), "0.1");
  EXPECT_EQ(json_number(5.4e-62), "5.4e-62");
  EXPECT_EQ(json_number(1.0 / 0.0), "null");
}

TEST(Output, JsonWriterLayout) {
  std::string out;
  JsonWriter json(out);
  json.begin_object()
      .member("model", "A + B(A)")
      .member("replicates", std::int64_t{3})
      .member("exact", true)
      .key("levels")
      .begin_inline_array()
      .integer(2)
      .integer(3)
      .end_array()
      .key("terms")
      .begin_array()
      .begin_object()
      .member("term", "A")
      .key("f")
      .null()
      .end_object()
      .end_array()
      .key("problems")
      .begin_array()
      .end_array()
      .end_object()
      .finish();
  EXPECT_EQ(out,
            "{\n"
            "  \"model\": \"A + B(A)\",\n"
            "  \"replicates\": 3,\n"
            "  \"exact\": true,\n"
            "  \"levels\": [2, 3],\n"
            "  \"terms\": [\n"
            "    {\n"
            "      \"term\": \"A\",\n"
            "      \"f\": null\n"
            "    }\n"
            "  ],\n"
            "  \"problems\": []\n"
            "}\n");
}

// A list of records, each an object on one line, and a number kept as the
// exact decimal it was written.
TEST(Output, JsonWriterInlineObjects) {
  std::string out;
  JsonWriter json(out);
  json.begin_object().key("tests").begin_array();
  json.begin_inline_object().member("test", "sign").key("statistic").number_text("12.50");
  json.key("interval").begin_inline_array().null().number(2.5).end_array().end_object();
  json.begin_inline_object().end_object();
  json.end_array().end_object().finish();
  EXPECT_EQ(out,
            "{\n"
            "  \"tests\": [\n"
            "    {\"test\": \"sign\", \"statistic\": 12.50, \"interval\": [null, 2.5]},\n"
            "    {}\n"
            "  ]\n"
            "}\n");
}

TEST(Output, CsvFieldsQuotedWhereTheyMustBe) {
  EXPECT_EQ(csv_field("T1"), "T1");
  EXPECT_EQ(csv_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_field("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(csv_field(" padded"), "\" padded\"");
  std::string out;
  CsvWriter csv(out);
  csv.text("n").text("p").end_row();
  csv.integer(12).number(0.25).empty().number(0.0 / 0.0).end_row();
  EXPECT_EQ(out, "n,p\n12,0.25,,\n");
}

TEST(Output, ResultWrittenWholeOrReported) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("onecommand_output_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "plan.csv").string();
  { std::ofstream(target) << "the old plan\n"; }
  std::ostringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  EXPECT_EQ(write_result("torlesk", "a new plan\n", target), 0);
  // A folder that does not exist: reported, and nothing is left behind.
  EXPECT_EQ(write_result("torlesk", "x", (folder / "no" / "plan.csv").string()), 2);
  // Standard output on a full device.
  std::filebuf full;
  ASSERT_NE(full.open("/dev/full", std::ios::out), nullptr);
  std::streambuf* old_out = std::cout.rdbuf(&full);
  EXPECT_EQ(write_result("torlesk", "a plan\n", ""), 2);
  std::cout.rdbuf(old_out);
  std::cerr.rdbuf(old);
  std::ifstream in(target);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), "a new plan\n");
  EXPECT_EQ(err.str(),
            "torlesk: cannot write the output: No such file or directory\n"
            "torlesk: cannot write the output: No space left on device\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file left
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace onecommand
