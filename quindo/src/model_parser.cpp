// The model formula parser: squeezing the typed line, cutting it into terms,
// recognising main effects, adding the error term and replicate factor, and
// the incidence of every factor in every term.
#include <cstddef>

#include "quindo/ems_model.h"

namespace quindo {

namespace {

// Where a factor's letter first stands in a term: whether it occurs, and the
// parenthesis depth at that point (")" counts before the character is compared).
struct LetterPlace {
  bool found = false;
  std::int32_t depth = 0;
};

LetterPlace find_letter(const EmsTerm& term, char letter) {
  std::int32_t depth = 0;
  for (std::int32_t k = 0; k < term.length; ++k) {
    const char c = term.name[static_cast<std::size_t>(k)];
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == letter) return {true, depth};
  }
  return {};
}

}  // namespace

SqueezedFormula squeeze_model(const ModelFormula& formula) {
  SqueezedFormula squeezed;
  for (std::size_t k = 0; k < ModelFormula::size(); ++k) {
    char c = formula[k];
    if (c == ' ') continue;
    if (c == ',') c = '+';
    if (c == '+') ++squeezed.term_count;
    squeezed.text[static_cast<std::size_t>(squeezed.length++)] = c;
  }
  return squeezed;
}

void split_terms(const SqueezedFormula& squeezed, EmsModel& model) {
  const std::int32_t count =
      squeezed.term_count < max_typed_terms ? squeezed.term_count : max_typed_terms;
  std::int32_t position = -1;  // just before the first character
  for (std::int32_t t = 1; t <= count; ++t) {
    EmsTerm& term = model.terms(t);
    term.name.fill(' ');
    term.length = 0;
    for (std::int32_t k = 0; k < max_typed_name; ++k) {
      ++position;
      if (position >= squeezed.length) break;
      const char c = squeezed.text[static_cast<std::size_t>(position)];
      if (c == '+') break;  // the separator that ends a term is consumed
      term.name[static_cast<std::size_t>(term.length++)] = c;
    }
    // A full-length term is also ended by the separator right after it, so
    // that the separator does not stand as an empty term of its own and push
    // the next typed term out of the count. An over-long term still runs on
    // into the next term from its 11th character.
    if (term.length == max_typed_name && position + 1 < squeezed.length &&
        squeezed.text[static_cast<std::size_t>(position + 1)] == '+') {
      ++position;
    }
  }
  model.term_count = count;
  model.factor_count = 0;
}

bool is_main_effect(const EmsTerm& term) {
  if (term.length == 1) return true;
  return term.length >= 2 && term.name[1] == '(' &&
         term.name[static_cast<std::size_t>(term.length - 1)] == ')';
}

bool has_factor_letter_below_depth_zero(const EmsModel& model) {
  // The letters the main-effect scan will declare, then the replicate letter.
  std::array<char, max_factors> letters{};
  std::int32_t letter_count = 0;
  for (std::int32_t t = 1; t <= model.term_count && letter_count < max_declared_factors; ++t) {
    const EmsTerm& term = model.terms(t);
    if (is_main_effect(term)) letters[static_cast<std::size_t>(letter_count++)] = term.name[0];
  }
  letters[static_cast<std::size_t>(letter_count++)] = replicate_letter;

  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    for (std::int32_t f = 0; f < letter_count; ++f) {
      const LetterPlace place = find_letter(model.terms(t), letters[static_cast<std::size_t>(f)]);
      if (place.found && place.depth < 0) return true;
    }
  }
  return false;
}

bool has_typed_replicate_letter(const EmsModel& model) {
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    if (find_letter(model.terms(t), replicate_letter).found) return true;
  }
  return false;
}

ModelRefusal read_terms(const ModelFormula& formula, SqueezedFormula& squeezed, EmsModel& model) {
  squeezed = squeeze_model(formula);
  if (squeezed.term_count > max_typed_terms) return ModelRefusal::too_many_terms;
  split_terms(squeezed, model);
  if (has_factor_letter_below_depth_zero(model)) return ModelRefusal::unmatched_parenthesis;
  if (has_typed_replicate_letter(model)) return ModelRefusal::replicate_letter;
  return ModelRefusal::none;
}

ModelRefusal declare_factors(EmsModel& model, const std::function<void(EmsFactor&)>& each_factor) {
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    const EmsTerm& term = model.terms(t);
    if (!is_main_effect(term)) continue;
    if (model.factor_count == max_declared_factors) return ModelRefusal::too_many_factors;
    EmsFactor& factor = model.factors(++model.factor_count);
    factor = EmsFactor{term.name[0], 0, ' '};
    each_factor(factor);
  }
  return ModelRefusal::none;
}

void append_error_term(EmsModel& model) {
  EmsTerm& error = model.terms(model.term_count + 1);
  error.name.fill(' ');
  error.length = 0;
  error.name[static_cast<std::size_t>(error.length++)] = replicate_letter;
  error.name[static_cast<std::size_t>(error.length++)] = '(';
  for (std::int32_t f = 1; f <= model.factor_count; ++f) {
    error.name[static_cast<std::size_t>(error.length++)] = model.factors(f).letter;
  }
  error.name[static_cast<std::size_t>(error.length++)] = ')';
  ++model.term_count;

  EmsFactor& replicate = model.factors(model.factor_count + 1);
  replicate.letter = replicate_letter;
  replicate.kind = 'R';
  replicate.levels = 0;
  ++model.factor_count;
}

void build_incidence(EmsModel& model) {
  for (std::int32_t t = 1; t <= model.term_count; ++t) {
    for (std::int32_t f = 1; f <= model.factor_count; ++f) {
      const LetterPlace place = find_letter(model.terms(t), model.factors(f).letter);
      // Depth below 0 is refused before the model is built; should it reach
      // here, the factor is counted as absent.
      std::int32_t entry = 0;
      if (place.found && place.depth == 0) entry = 1;
      if (place.found && place.depth > 0) entry = -1;
      model.incidence(t, f) = entry;
    }
  }
}

}  // namespace quindo
