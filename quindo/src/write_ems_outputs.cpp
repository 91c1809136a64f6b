// The three outputs of a one-command table: the dialogue's statements with
// the F tests after them, one CSV row per term, or one JSON object.
#include "onecommand/csv_writer.h"
#include "onecommand/json_writer.h"
#include "quindo/ems_command.h"

namespace quindo {
namespace {

// Turns a finished EmsResult into output text without computing any statistics. Each writer walks
// the terms from 1 to term_count, the error term last, and uses the same number to index the
// tests. The text output takes its statements ready-made from the listing, while CSV and JSON
// build theirs from the component lists. Those two also share the test words chosen here and keep
// exact and quasi-F denominators in separate fields, at most one of which is filled for a term.
const char* test_kind(const TestDenominator& test) {
  switch (test.kind) {
    case TestDenominator::Kind::exact:
      return "exact";
    case TestDenominator::Kind::quasi:
      return "no exact test";
    case TestDenominator::Kind::error_without_df:
      return "error without degrees of freedom";
    case TestDenominator::Kind::none:
      break;
  }
  return "none";
}

// A statement on one line: "1*error + 4*B(A) + 16*A".
std::string statement_text(const EmsComponentList& statement) {
  std::string text;
  for (std::int32_t k = 1; k <= statement.count; ++k) {
    const EmsComponent& c = statement.items(k);
    if (k > 1) text += " + ";
    // The coefficient is written even when it is 1, unlike in combination_text, so every component
    // has the same number*name shape.
    text += std::to_string(c.coefficient) + "*" + std::string(c.name.trimmed());
  }
  return text;
}

}  // namespace

void write_ems_text(const EmsResult& result, std::string& out) {
  const EmsModel& model = result.model;
  // Assignment, not appending: whatever out held before is replaced by the listing.
  out = result.listing;
  // Lines the dialogue has not, after its own and apart from them.
  out += "\nF tests from the expected mean squares above:\n";
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    std::string name = term_name(model, t);
    // Pads only short names, since resize would cut a longer one. "AB" gets 11 blanks, so its test
    // starts in column 17; a 15-character name stays whole and pushes its test two columns right.
    if (name.size() < 13) name.resize(13, ' ');
    out +=
        "  " + name + " " + test_text(model, t, result.tests[static_cast<std::size_t>(t)]) + "\n";
  }
}

void write_ems_csv(const EmsResult& result, std::string& out) {
  const EmsModel& model = result.model;
  onecommand::CsvWriter csv(out);
  csv.text("term").text("expected_mean_square").text("test").text("denominator");
  csv.text("quasi_f_denominator");
  csv.end_row();
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    const TestDenominator& test = result.tests[static_cast<std::size_t>(t)];
    csv.text(term_name(model, t));
    csv.text(statement_text(result.statements[static_cast<std::size_t>(t)]));
    csv.text(test_kind(test));
    if (test.kind == TestDenominator::Kind::exact) {
      csv.text(term_name(model, test.term));
    } else {
      // An empty field still holds its place, so each row keeps the header's five columns: an
      // untestable AB ends in two bare commas.
      csv.empty();
    }
    if (test.kind == TestDenominator::Kind::quasi) {
      csv.text(combination_text(model, test));
    } else {
      csv.empty();
    }
    csv.end_row();
  }
}

void write_ems_json(const EmsRequest& request, const EmsResult& result, std::string& out) {
  const EmsModel& model = result.model;
  onecommand::JsonWriter json(out);
  json.begin_object();
  json.member("model", request.model);
  json.key("factors").begin_array();
  for (std::int32_t f = 1; f < model.factor_count; ++f) {  // the replicate factor apart
    const EmsFactor& factor = model.factors(f);
    json.begin_object();
    json.member("letter", std::string_view(&factor.letter, 1));
    json.member("levels", factor.levels);
    // Only a capital F reads as fixed; any other kind goes out as random.
    json.member("kind", factor.kind == 'F' ? "fixed" : "random");
    json.end_object();
  }
  json.end_array();
  json.member("replicates", request.replicates);
  json.key("terms").begin_array();
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    const TestDenominator& test = result.tests[static_cast<std::size_t>(t)];
    const EmsComponentList& statement = result.statements[static_cast<std::size_t>(t)];
    json.begin_object();
    json.member("term", term_name(model, t));
    json.key("expected_mean_square").begin_array();
    for (std::int32_t k = 1; k <= statement.count; ++k) {
      const EmsComponent& c = statement.items(k);
      json.begin_object();
      json.member("coefficient", c.coefficient);
      // Named through its term number, so the component matches the "term" member of the entry it
      // refers to.
      json.member("component", term_name(model, c.term));
      json.end_object();
    }
    json.end_array();
    json.member("test", test_kind(test));
    json.key("denominator");
    if (test.kind == TestDenominator::Kind::exact) {
      json.string(term_name(model, test.term));
    } else {
      // The key is written for every term, with null where there is no exact test, so all entries
      // have the same members.
      json.null();
    }
    json.key("quasi_f_denominator");
    if (test.kind == TestDenominator::Kind::quasi) {
      json.begin_array();
      for (const MeanSquareWeight& w : test.combination) {
        json.begin_object();
        // The sign stays in the number: MS(AB) + MS(AC) - MS(ABC) gives 1, 1 and -1.
        json.member("coefficient", w.coefficient);
        json.member("mean_square", term_name(model, w.term));
        json.end_object();
      }
      json.end_array();
    } else {
      json.null();
    }
    json.end_object();
  }
  json.end_array();
  json.end_object();
  json.finish();
}

}  // namespace quindo
