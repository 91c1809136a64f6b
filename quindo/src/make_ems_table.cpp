// make_ems_table: the model of a one-command run, parsed by the dialogue's
// parser, its factors given the levels and kinds of the options, and every
// term's statement and F-test denominator derived; the statements are also
// written as the dialogue writes them, through a console of their own.
#include <algorithm>
#include <limits>
#include <sstream>

#include "quindo/ems_command.h"

namespace quindo {
namespace {

// Runs write over a console whose screen is kept, and gives what it showed.
std::string shown(const std::function<void(console::Unit&)>& write) {
  std::istringstream no_answers;
  std::ostringstream screen;
  console::Console console(no_answers, screen, screen, {}, false);
  console::run_dialogue(console, [&](console::Console& c) { write(c.user()); });
  return screen.str();
}

// The dialogue's message of a refusal, its lines joined on one line.
std::string refusal_text(ModelRefusal refusal) {
  const std::string screen =
      shown([refusal](console::Unit& u) { write_model_refusal(u, refusal); });
  std::string text;
  std::istringstream lines(screen);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!text.empty()) text.push_back(' ');
    text += line.substr(first, line.find_last_not_of(' ') + 1 - first);
  }
  return text;
}

bool declares(const EmsModel& model, char letter) {
  for (std::int32_t f = 1; f <= model.factor_count; ++f) {
    if (model.factors(f).letter == letter) return true;
  }
  return false;
}

// The first letter of letters that the model does not declare, or 0.
char undeclared(const EmsModel& model, std::string_view letters) {
  for (const char letter : letters) {
    if (!declares(model, letter)) return letter;
  }
  return 0;
}

}  // namespace

Modelled make_ems_table(const EmsRequest& request, EmsResult& result, std::string& message) {
  EmsModel& model = result.model;
  if (request.model.size() > static_cast<std::size_t>(formula_length)) {
    message = "--model is longer than the " + std::to_string(formula_length) +
              " characters of a model line";
    return Modelled::refused;
  }
  result.formula.assign(request.model);
  ModelRefusal refusal = read_terms(result.formula, result.squeezed, model);
  if (refusal == ModelRefusal::none) refusal = declare_factors(model, [](EmsFactor&) {});
  if (refusal != ModelRefusal::none) {
    message = "--model: " + refusal_text(refusal);
    return Modelled::refused;
  }
  // The dialogue asks about each factor in turn; options name them by
  // letter, so a letter must declare one factor only.
  for (std::int32_t f = 2; f <= model.factor_count; ++f) {
    for (std::int32_t g = 1; g < f; ++g) {
      if (model.factors(f).letter == model.factors(g).letter) {
        message = "--model declares the factor " + std::string(1, model.factors(f).letter) +
                  " twice, so its options could not tell the two apart";
        return Modelled::refused;
      }
    }
  }

  const onecommand::Misuse misuse{message, Modelled::misuse};
  for (const auto& [letter, levels] : request.levels) {
    if (!declares(model, letter)) {
      return misuse("--levels names " + std::string(1, letter) +
                    ", which no main-effect term of the model declares");
    }
  }
  for (const auto& [option, letters] :
       {std::pair<const char*, std::string_view>{"--random", request.random},
        {"--fixed", request.fixed}}) {
    if (const char letter = undeclared(model, letters); letter != 0) {
      return misuse(std::string(option) + " names " + std::string(1, letter) +
                    ", which no main-effect term of the model declares");
    }
  }
  for (std::int32_t f = 1; f <= model.factor_count; ++f) {
    EmsFactor& factor = model.factors(f);
    const std::string letter(1, factor.letter);
    const auto levels = request.levels.find(factor.letter);
    if (levels == request.levels.end()) return misuse("--levels gives no levels for " + letter);
    factor.levels = levels->second;
    const bool random = request.random.find(factor.letter) != std::string::npos;
    const bool fixed = request.fixed.find(factor.letter) != std::string::npos;
    // With one of the two options alone, the factors it leaves out are of
    // the other kind; with both (or neither), every factor is named.
    if (random || (request.fixed_given && !request.random_given && !fixed)) {
      factor.kind = 'R';
    } else if (fixed || (request.random_given && !request.fixed_given)) {
      factor.kind = 'F';
    } else {
      return misuse("the factor " + letter +
                    " is neither fixed nor random: name it in --fixed or --random");
    }
  }

  append_error_term(model);
  model.factors(model.factor_count).levels = request.replicates;
  result.statements.assign(static_cast<std::size_t>(model.term_count) + 1, EmsComponentList{});
  result.listing = shown([&](console::Unit& screen) {
    derive_ems_table(model, result.components,
                     [&](std::int32_t t, const EmsComponentList& components) {
                       result.statements[static_cast<std::size_t>(t)] = components;
                       write_ems_line(screen, ems_label(model, t), components);
                     });
  });
  // A coefficient held at the 64-bit limit is not the product it stands for.
  for (const EmsComponentList& statement : result.statements) {
    for (std::int32_t k = 1; k <= statement.count; ++k) {
      const std::int64_t c = statement.items(k).coefficient;
      if (c == std::numeric_limits<std::int64_t>::max() ||
          c == std::numeric_limits<std::int64_t>::min()) {
        message = "--levels and --replicates give a coefficient beyond the 64-bit range";
        return Modelled::refused;
      }
    }
  }
  result.tests.assign(result.statements.size(), TestDenominator{});
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    TestDenominator& test = result.tests[static_cast<std::size_t>(t)];
    test = find_test_denominator(result.statements, t);
    // With one observation per cell the error's mean square has no degrees
    // of freedom: a ratio with MS(error) in its denominator is no test.
    const bool uses_error =
        (test.kind == TestDenominator::Kind::exact && test.term == model.term_count) ||
        std::any_of(test.combination.begin(), test.combination.end(),
                    [&](const MeanSquareWeight& w) { return w.term == model.term_count; });
    if (request.replicates == 1 && uses_error) {
      test = TestDenominator{TestDenominator::Kind::error_without_df, 0, {}};
    }
  }
  return Modelled::model;
}

}  // namespace quindo
