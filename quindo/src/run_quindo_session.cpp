// The QUINDO dialogue: banner, the save question and session file, then for
// each model the formula, the levels and kinds of its factors, the number of
// observations per cell, the listing of the expected mean squares, and the
// question whether to go on.
#include <memory>
#include <string_view>

#include "quindo/ems_model.h"
#include "quindo/formats.h"
#include "quindo/quindo.h"

namespace quindo {

namespace {

using console::ReadStatus;
using console::Recovery;

constexpr int session_unit = 11;

// Everything one run owns: the session flag and file name, and the model
// being worked on (rebuilt for every formula typed).
struct QuindoSession {
  bool save_session = false;
  console::FixedText<50> file_name;
  ModelFormula formula;
  SqueezedFormula squeezed;
  EmsModel model;
  EmsComponentList components;
};

// The same record to the session file, when one is kept.
template <class... V>
void copy_to_file(console::Console& console, const QuindoSession& session,
                  console::CheckedFormat<std::type_identity_t<V>...> format, const V&... values) {
  if (session.save_session) console::write_formatted(console.unit(session_unit), format, values...);
}

// A message refusing the model, on the console and in the file.
template <class... V>
void refuse_model(console::Console& console, const QuindoSession& session,
                  console::CheckedFormat<std::type_identity_t<V>...> format, const V&... values) {
  console::write_formatted(console.user(), format, values...);
  copy_to_file(console, session, format, values...);
}

std::string_view letter_text(const EmsFactor& factor) { return {&factor.letter, 1}; }

// The model line, its terms and the levels of each factor it declares.
// False when the model is refused; the caller then asks for a new one.
bool read_model_and_levels(console::Console& console, QuindoSession& session) {
  console::Unit& user = console.user();
  EmsModel& model = session.model;

  console::write_formatted(user, formats::kModelInstructions);
  copy_to_file(console, session, formats::kModelInstructions);
  console::read_formatted(user, formats::kTextLine, Recovery::none, session.formula);
  copy_to_file(console, session, formats::kModelCopy, session.formula);

  session.squeezed = squeeze_model(session.formula);
  if (session.squeezed.term_count > max_typed_terms) {
    refuse_model(console, session, formats::kTermLimit, max_typed_terms);
    return false;
  }
  split_terms(session.squeezed, model);
  if (has_factor_letter_below_depth_zero(model)) {
    refuse_model(console, session, formats::kUnmatchedParenthesis);
    return false;
  }
  if (has_typed_replicate_letter(model)) {
    refuse_model(console, session, formats::kReplicateLetterTyped);
    return false;
  }
  copy_to_file(console, session, formats::kEmptyLine);
  console::write_formatted(user, formats::kEmptyLine);

  for (std::int32_t t = 0; t < model.term_count; ++t) {
    const EmsTerm& term = model.terms[static_cast<std::size_t>(t)];
    if (!is_main_effect(term)) continue;
    if (model.factor_count == max_declared_factors) {
      refuse_model(console, session, formats::kFactorLimit, max_declared_factors);
      return false;
    }
    EmsFactor& factor = model.factors[static_cast<std::size_t>(model.factor_count++)];
    factor = EmsFactor{term.name[0], 0, ' '};
    copy_to_file(console, session, formats::kLevelsPrompt, letter_text(factor));
    do {
      console::write_formatted(user, formats::kLevelsPrompt, letter_text(factor));
    } while (console::read_formatted(user, formats::kWholeNumber, Recovery::failure, factor.levels) !=
             ReadStatus::ok);
    copy_to_file(console, session, formats::kCountCopy, factor.levels);
  }
  return true;
}

// Fixed or random, factor by factor; only f, F, r or R is taken.
void read_kinds(console::Console& console, QuindoSession& session) {
  console::Unit& user = console.user();
  EmsModel& model = session.model;
  copy_to_file(console, session, formats::kEmptyLine);
  console::write_formatted(user, formats::kEmptyLine);

  for (std::int32_t f = 0; f < model.factor_count; ++f) {
    EmsFactor& factor = model.factors[static_cast<std::size_t>(f)];
    copy_to_file(console, session, formats::kKindPrompt, letter_text(factor));
    char answer = ' ';
    for (;;) {
      console::write_formatted(user, formats::kKindPrompt, letter_text(factor));
      answer = ' ';
      const ReadStatus status = console::read_formatted(user, formats::kAnswerCharacter, Recovery::failure, answer);
      if (status != ReadStatus::ok) continue;
      if (answer == 'f' || answer == 'F' || answer == 'r' || answer == 'R') break;
    }
    factor.kind = (answer == 'f' || answer == 'F') ? 'F' : 'R';
    copy_to_file(console, session, formats::kKindCopy, std::string_view(&factor.kind, 1));
  }
}

// The number of observations per cell, the replicate factor's levels. Only
// the end of the input asks again; an unreadable number ends the run.
void read_observations(console::Console& console, QuindoSession& session) {
  console::Unit& user = console.user();
  EmsFactor& replicate = session.model.factors[static_cast<std::size_t>(session.model.factor_count - 1)];
  copy_to_file(console, session, formats::kObservationsPrompt);
  do {
    console::write_formatted(user, formats::kObservationsPrompt);
  } while (console::read_formatted(user, formats::kWholeNumber, Recovery::end, replicate.levels) ==
           ReadStatus::ended);
  copy_to_file(console, session, formats::kCountCopy, replicate.levels);
}

// One statement per term, the error term last, on the console then in the file.
void list_expected_mean_squares(console::Console& console, QuindoSession& session) {
  EmsModel& model = session.model;
  build_incidence(model);
  build_coefficients(model);
  for (std::int32_t t = 0; t < model.term_count; ++t) {
    derive_ems(model, t, session.components);
    const EmsLabel label = ems_label(model, t);
    write_ems_line(console.user(), label, session.components);
    if (session.save_session) write_ems_line(console.unit(session_unit), label, session.components);
  }
}

}  // namespace

void run_quindo_session(console::Console& console) {
  auto session = std::make_unique<QuindoSession>();
  console::Unit& user = console.user();

  console::write_formatted(user, formats::kBanner);
  console::write_formatted(user, formats::kSaveQuestion);
  char answer = ' ';
  console::read_formatted(user, formats::kAnswerCharacter, Recovery::none, answer);
  session->save_session = answer == 'Y' || answer == 'y';
  if (session->save_session) {
    // A name longer than the field is refused, never cut onto another file's.
    console::ask_file_name(user, user, formats::kFileNamePrompt, Recovery::none, session->file_name);
    console::open_unit(console.unit(session_unit), session->file_name.view(), console::Direction::write);
    console::write_formatted(console.unit(session_unit), formats::kBanner);
  }

  for (;;) {
    session->model = EmsModel{};
    while (!read_model_and_levels(console, *session)) session->model = EmsModel{};
    read_kinds(console, *session);
    append_error_term(session->model);
    read_observations(console, *session);
    list_expected_mean_squares(console, *session);

    console::write_formatted(user, formats::kContinueQuestion);
    answer = ' ';
    console::read_formatted(user, formats::kAnswerCharacter, Recovery::none, answer);
    if (answer != 'y' && answer != 'Y') console::stop_with_message(" ");
  }
}

}  // namespace quindo
