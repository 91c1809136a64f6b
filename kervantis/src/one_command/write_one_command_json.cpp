// write_one_command_json: a run in one command as one JSON object: the inputs, each test's
// named figures (statistic, one-sided tails, P-value at full precision,
// estimate and interval), and the problems the tests could not handle.
#include <string>

#include "kervantis/one_command.h"
#include "onecommand/json_writer.h"

namespace kervantis {
namespace {

// Writes a run as one JSON object into the caller's string: the inputs and options first, then one
// object for each test row, then the problem lines. The figures of a row pass through figure(),
// where the kind of the figure decides its JSON type; numbers go out from the text they already
// have and are not formatted again here. The writer keeps its place between calls, so the order of
// the calls is the order of the output, and each begin needs its end before finish().
void figure(onecommand::JsonWriter& json, const NamedFigure& f) {
  json.key(f.name);
  switch (f.kind) {
    case NamedFigure::Kind::number:
      json.number_text(f.value);
      break;
    case NamedFigure::Kind::text:
      json.string(f.value);
      break;
    case NamedFigure::Kind::truth:
      json.boolean(f.value == "true");
      break;
    case NamedFigure::Kind::interval:
      // An empty end becomes null, so the array keeps two elements: an empty lower end with 2.5
      // above gives null, 2.5.
      json.begin_inline_array()
          .number_text(f.value.empty() ? "null" : f.value)
          .number_text(f.upper.empty() ? "null" : f.upper)
          .end_array();
      break;
  }
}

}  // namespace

void write_one_command_json(const OneCommandRun& s, std::string& out) {
  const bool two = s.request.design == Design::two_samples;
  onecommand::JsonWriter json(out);
  json.begin_object()
      .member("file", s.display_name)
      .member("design", two ? "two-sample" : "paired")
      .key("columns")
      .begin_inline_array()
      .string(s.column_names[0]);
  if (s.request.design != Design::paired_differences) json.string(s.column_names[1]);
  json.end_array();
  if (two) {
    json.key("groups").begin_inline_array();
    // Runs to the count of groups found, not to a fixed two.
    for (std::int32_t g = 0; g < s.groups; ++g) json.string(s.group_names[g]);
    json.end_array();
  }
  json.member("n", s.cases);
  if (two) json.member("n1", s.n1).member("n2", s.n2);
  json.member("power", s.power)
      .member("power_default", !s.request.power_given)
      .member("left_out", s.left_out)
      .key("max_memory")
      .number_text(std::to_string(s.request.common.max_memory))
      .key("level")
      .number_text(number_text(s.request.common.level_value))
      .member("alternative", onecommand::alternative_name(s.request.common.alternative))
      .member("two_sided", s.request.two_sided_distance ? "distance" : "doubled")
      .key("tests")
      .begin_array();
  for (const OneCommandTestRow& row : one_command_test_rows(s)) {
    json.begin_inline_object().member("test", test_key(row.test));
    for (const NamedFigure& f : row.figures) {
      // Skipped before figure() is called, since that writes the key first; the CSV output leaves
      // the same field empty.
      if (row.test == TestKind::t && f.name == "fits") continue;
      figure(json, f);
    }
    json.end_object();
  }
  json.end_array().key("problems").begin_inline_array();
  for (const std::string& problem : s.problems) json.string(s.display_name + ": " + problem);
  json.end_array().end_object().finish();
}

}  // namespace kervantis
