// QUINDO in one command: a model, its factors' levels and kinds and the
// replicates given as options; the dialogue's statements, and beyond them
// the denominator of every term's F test, as text, CSV or JSON.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "onecommand/command_line.h"
#include "quindo/ems_model.h"

namespace quindo {

// The model as the command line gives it.
struct EmsRequest {
  std::string model;                    // --model, as typed
  std::map<char, std::int32_t> levels;  // --levels A=2,B=3
  std::string random;                   // --random: factor letters
  std::string fixed;                    // --fixed
  bool random_given = false;
  bool fixed_given = false;
  std::int32_t replicates = 0;  // --replicates, observations per cell
  onecommand::CommonOptions common;
};

// Reads the command line into request; a misfit is misuse, message naming
// the option in one line.
onecommand::Parse parse_ems_options(std::span<const std::string> words, EmsRequest& request,
                                    std::string& message);

// How the request became a model: accepted, refused as the dialogue refuses
// it (bad input: the dialogue's message), or not matching the other options
// (misuse). message says why in one line.
enum class Modelled : std::uint8_t { model, refused, misuse };

// The model of a one-command run and what is derived from it.
struct EmsResult {
  ModelFormula formula;
  SqueezedFormula squeezed;
  EmsModel model;
  EmsComponentList components;
  std::vector<EmsComponentList> statements;  // statements[t], t = 1..term count
  std::vector<TestDenominator> tests;        // tests[t]
  std::string listing;                       // the dialogue's statements
};

// Parses the model with the dialogue's parser, gives its factors their
// levels and kinds, and derives every statement and F-test denominator.
Modelled make_ems_table(const EmsRequest& request, EmsResult& result, std::string& message);

// A term's name as the tables show it ("error" for the error term).
std::string term_name(const EmsModel& model, std::int32_t term);

// The F ratio of a term in words: "MS(A) / MS(B(A))", "no exact test; ...".
std::string test_text(const EmsModel& model, std::int32_t term, const TestDenominator& test);
// The denominator's combination: "MS(AB) + MS(AC) - MS(ABC)".
std::string combination_text(const EmsModel& model, const TestDenominator& test);

void write_ems_text(const EmsResult& result, std::string& out);
void write_ems_csv(const EmsResult& result, std::string& out);
void write_ems_json(const EmsRequest& request, const EmsResult& result, std::string& out);

}  // namespace quindo
