// The QUINDO dialogue: banner, the save question and session file, then for
// each model the formula, the levels and kinds of its factors, the number of
// observations per cell, the listing of the expected mean squares, and the
// question whether to go on.
#include <memory>
#include <string_view>

#include "console/dialogue.h"
#include "quindo/ems_model.h"
#include "quindo/formats.h"
#include "quindo/quindo.h"

namespace quindo {

namespace {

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

// The screen, and the session file when one is kept: the model dialogue and
// every statement are copied there.
console::Mirror session_copy(console::Console& console, const QuindoSession& session) {
  return console::Mirror(console.user(), console.unit(session_unit), session.save_session);
}

std::string_view letter_text(const EmsFactor& factor) { return {&factor.letter, 1}; }

// The model line, its terms and the levels of each factor it declares.
// False when the model is refused; the caller then asks for a new one.
bool read_model_and_levels(console::Console& console, QuindoSession& session) {
  console::Unit& user = console.user();
  const console::Mirror to = session_copy(console, session);
  EmsModel& model = session.model;

  console::write_mirrored(to, formats::kModelInstructions);
  console::read_formatted(user, console::kWholeLine, Recovery::none, session.formula);
  console::copy_to_session(to, formats::kModelCopy, session.formula);

  const ModelRefusal terms = read_terms(session.formula, session.squeezed, model);
  if (terms != ModelRefusal::none) {
    write_model_refusal(to, terms);
    return false;
  }
  console::copy_to_session(to, formats::kEmptyLine);
  console::write_formatted(user, formats::kEmptyLine);

  const ModelRefusal factors = declare_factors(model, [&](EmsFactor& factor) {
    // The prompt goes to the file once, however often the screen asks again.
    console::copy_to_session(to, formats::kLevelsPrompt, letter_text(factor));
    console::ask_number_field(user, user,
                              console::Question(formats::kLevelsPrompt, letter_text(factor)),
                              Recovery::failure, factor.levels);
    console::copy_to_session(to, formats::kCountCopy, factor.levels);
  });
  if (factors != ModelRefusal::none) {
    write_model_refusal(to, factors);
    return false;
  }
  return true;
}

// Fixed or random, factor by factor; only f, F, r or R is taken.
void read_kinds(console::Console& console, QuindoSession& session) {
  console::Unit& user = console.user();
  const console::Mirror to = session_copy(console, session);
  EmsModel& model = session.model;
  console::copy_to_session(to, formats::kEmptyLine);
  console::write_formatted(user, formats::kEmptyLine);

  for (std::int32_t f = 1; f <= model.factor_count; ++f) {
    EmsFactor& factor = model.factors(f);
    console::copy_to_session(to, formats::kKindPrompt, letter_text(factor));
    factor.kind = console::ask_letter(user, user,
                                      console::Question(formats::kKindPrompt, letter_text(factor)),
                                      "FR", Recovery::failure);
    console::copy_to_session(to, formats::kKindCopy, std::string_view(&factor.kind, 1));
  }
}

// The number of observations per cell, the replicate factor's levels. Only
// the end of the input asks again; an unreadable number ends the run.
void read_observations(console::Console& console, QuindoSession& session) {
  console::Unit& user = console.user();
  const console::Mirror to = session_copy(console, session);
  EmsFactor& replicate = session.model.factors(session.model.factor_count);
  console::copy_to_session(to, formats::kObservationsPrompt);
  console::ask_number_field(user, user, formats::kObservationsPrompt, Recovery::end,
                            replicate.levels);
  console::copy_to_session(to, formats::kCountCopy, replicate.levels);
}

// One statement per term, the error term last, on the console then in the file.
void list_expected_mean_squares(console::Console& console, QuindoSession& session) {
  EmsModel& model = session.model;
  const console::Mirror to = session_copy(console, session);
  derive_ems_table(model, session.components,
                   [&](std::int32_t t, const EmsComponentList& components) {
                     write_ems_line(to, ems_label(model, t), components);
                   });
}

}  // namespace

void run_quindo_session(console::Console& console) {
  auto session = std::make_unique<QuindoSession>();
  console::Unit& user = console.user();

  console::write_formatted(user, formats::kBanner);
  session->save_session = console::ask_yes(user, user, formats::kSaveQuestion, Recovery::none);
  if (session->save_session) {
    // A name longer than the field is refused, never cut onto another file's.
    console::ask_file_name(user, user, formats::kFileNamePrompt, Recovery::none,
                           session->file_name);
    console::open_unit(console.unit(session_unit), session->file_name.view(),
                       console::Direction::write);
    console::write_formatted(console.unit(session_unit), formats::kBanner);
  }

  for (;;) {
    session->model = EmsModel{};
    while (!read_model_and_levels(console, *session)) session->model = EmsModel{};
    read_kinds(console, *session);
    append_error_term(session->model);
    read_observations(console, *session);
    list_expected_mean_squares(console, *session);

    if (!console::ask_yes(user, user, formats::kContinueQuestion, Recovery::none)) {
      console::stop_with_message(" ");
    }
  }
}

}  // namespace quindo
