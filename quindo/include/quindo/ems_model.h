// The model of an expected-mean-squares analysis: the typed formula, its terms
// and factors, the error term and replicate factor the program adds, and the
// tables derived from them; with the parser that builds the model and the
// derivation that lists each term's expected mean square.
//
// Terms and factors are numbered from 1, as the tables are written: term 1 is
// the first typed term, factor 1 the factor declared by the first main-effect
// term.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/dialogue.h"
#include "console/fixed_text.h"
#include "console/numbered_array.h"

namespace quindo {

inline constexpr std::int32_t formula_length = 79;
inline constexpr std::int32_t max_terms = 50;  // the typed terms and the error term
inline constexpr std::int32_t max_typed_terms = max_terms - 1;
inline constexpr std::int32_t max_declared_factors = 10;
inline constexpr std::int32_t max_factors = max_declared_factors + 1;  // and the replicate factor
inline constexpr std::int32_t max_typed_name = 10;
inline constexpr std::int32_t max_name = max_declared_factors + 3;  // "?(" + letters + ")"
inline constexpr char replicate_letter = '?';

// A list of the model numbered from 1: entry i is list(i) (term t, factor f,
// component k of an expected mean square).
template <class T, std::size_t N>
using ModelList = console::NumberedArray<T, N>;

// The model line as typed, blank-padded to 79 characters.
using ModelFormula = console::FixedText<formula_length>;

// The formula with blanks dropped and commas turned into "+", and the number
// of terms it separates (one more than the number of "+").
struct SqueezedFormula {
  std::array<char, formula_length> text{};
  std::int32_t length = 0;
  std::int32_t term_count = 1;

  std::string_view view() const { return {text.data(), static_cast<std::size_t>(length)}; }
};

// One term: side-by-side letters cross, a parenthesised group nests.
struct EmsTerm {
  std::array<char, max_name> name{};
  std::int32_t length = 0;

  std::string_view view() const { return {name.data(), static_cast<std::size_t>(length)}; }
};

// One factor: its letter (case counts), number of levels, and kind 'F' or 'R'.
struct EmsFactor {
  char letter = ' ';
  std::int32_t levels = 0;
  char kind = ' ';
};

// One 32-bit entry (term, factor) for each term and factor, stored factor
// by factor.
class TermFactorTable {
 public:
  std::int32_t& operator()(std::int32_t term, std::int32_t factor) {
    return entries_[static_cast<std::size_t>((factor - 1) * max_terms + (term - 1))];
  }
  std::int32_t operator()(std::int32_t term, std::int32_t factor) const {
    return entries_[static_cast<std::size_t>((factor - 1) * max_terms + (term - 1))];
  }

 private:
  std::array<std::int32_t, max_terms * max_factors> entries_{};
};

// +1 the factor is a live subscript of the term, -1 the term is nested within
// it, 0 the factor does not occur in the term.
struct IncidenceTable : TermFactorTable {};

// The entries the expected mean squares are multiplied from: 1 for a nesting
// factor, the levels for an absent one, 0 for a live fixed, 1 for a live random.
struct CoefficientTable : TermFactorTable {};

// The typed terms then the error term; the declared factors then the
// replicate factor. The counts include the added term and factor once
// append_error_term has run.
struct EmsModel {
  ModelList<EmsTerm, max_terms> terms;
  std::int32_t term_count = 0;
  ModelList<EmsFactor, max_factors> factors;
  std::int32_t factor_count = 0;
  IncidenceTable incidence;
  CoefficientTable coefficients;
};

// One component of an expected mean square. The coefficient is held in 64
// bits and saturates at the limits, so an overlarge product never wraps.
struct EmsComponent {
  std::int64_t coefficient = 0;
  console::FixedText<max_typed_name> name;
  std::int32_t term = 0;  // the number of the term it is the component of
};

// An expected mean square: its components in listing order, error first.
struct EmsComponentList {
  ModelList<EmsComponent, max_terms> items;
  std::int32_t count = 0;
};

// "name)" blank-padded, as listed after "EMS(".
using EmsLabel = console::FixedText<max_typed_name + 1>;

// --- Parsing a formula --------------------------------------------------------

// Drops blanks, turns commas into "+" and counts the terms.
SqueezedFormula squeeze_model(const ModelFormula& formula);

// Cuts the squeezed formula into its terms, at most 10 characters each, into
// model.terms (at most max_typed_terms of them); sets model.term_count and
// clears the factors.
void split_terms(const SqueezedFormula& squeezed, EmsModel& model);

// A main effect declares a factor: a one-character term, or a letter followed
// by a parenthesised group that ends the term, as B(A) or B(AC).
bool is_main_effect(const EmsTerm& term);

// True when the letter of a factor the model will declare (or the replicate
// letter) first occurs in some typed term after more ")" than "(" — a place
// where the term is neither live in nor nested within it. Such a model is
// refused before any question about it is asked.
bool has_factor_letter_below_depth_zero(const EmsModel& model);

// True when some typed term holds the replicate letter "?". The program adds
// the replicate factor itself, to the error term only; a typed "?" would make
// the replicates live or nested in a typed term and break the rule that every
// statement lists the error first and the error's statement nothing else.
// Such a model is refused before any question about it is asked.
bool has_typed_replicate_letter(const EmsModel& model);

// Why a typed model is refused before any question about its factors (the
// term limit, a letter after an unmatched ")", a typed "?"), or while its
// factors are declared (an 11th main effect).
enum class ModelRefusal : std::uint8_t {
  none,
  too_many_terms,
  unmatched_parenthesis,
  replicate_letter,
  too_many_factors,
};

// Squeezes the formula, cuts it into model's terms and checks them; none
// when the terms are accepted.
ModelRefusal read_terms(const ModelFormula& formula, SqueezedFormula& squeezed, EmsModel& model);

// Declares a factor for each main-effect term, in model order, with the
// term's first character as its letter, calling each_factor right after
// each is declared (the dialogue asks its levels there); too_many_factors
// when an 11th main effect is met.
ModelRefusal declare_factors(EmsModel& model, const std::function<void(EmsFactor&)>& each_factor);

// The message of a refusal other than none, on the screen and in the
// session file.
void write_model_refusal(const console::Mirror& to, ModelRefusal refusal);

// Adds the error term "?(" + the declared letters + ")" and the random
// replicate factor "?" with 0 levels (the caller sets its levels).
void append_error_term(EmsModel& model);

// Fills model.incidence for every term and factor.
void build_incidence(EmsModel& model);

// --- Expected mean squares ----------------------------------------------------

// Fills model.coefficients from the incidence, the kinds and the levels.
void build_coefficients(EmsModel& model);

// The components of the expected mean square of term number term, 1 to
// model.term_count (the error term).
void derive_ems(const EmsModel& model, std::int32_t term, EmsComponentList& components);

// Builds the incidence and coefficient tables, then derives the expected
// mean square of every term in model order, the error term last, calling
// each_term(term, components) right after each.
void derive_ems_table(
    EmsModel& model, EmsComponentList& components,
    const std::function<void(std::int32_t term, const EmsComponentList&)>& each_term);

// The label of term number term: its name and ")", or "error)" for the error
// term.
EmsLabel ems_label(const EmsModel& model, std::int32_t term);

// Writes one "EMS(label = ..." statement on the screen and, when a session
// file is kept, in the file (a unit alone is a mirror without a copy).
void write_ems_line(const console::Mirror& to, const EmsLabel& label,
                    const EmsComponentList& components);

// --- F tests ------------------------------------------------------------------

// A mean square in a linear combination: coefficient times MS(term).
struct MeanSquareWeight {
  std::int32_t term = 0;
  std::int64_t coefficient = 0;
};

// The denominator of the F test of a term: exact when one term's expected
// mean square is the tested term's without its own component; else, when
// one exists, the linear combination of mean squares whose expectation is
// that (Satterthwaite's quasi-F denominator); none for the error term and
// where no combination exists. error_without_df: the denominator found is
// MS(error) or holds it, and with one observation per cell the error has no
// degrees of freedom (set by the one-command mode, which knows the replicates).
struct TestDenominator {
  enum class Kind : std::uint8_t { exact, quasi, none, error_without_df };
  Kind kind = Kind::none;
  std::int32_t term = 0;                      // exact: the denominator's term
  std::vector<MeanSquareWeight> combination;  // quasi: in model order, error last
};

// The denominator of term number term, from the expected mean squares of
// every term of the model (statements(t) for t = 1..term count).
TestDenominator find_test_denominator(const std::vector<EmsComponentList>& statements,
                                      std::int32_t term);

}  // namespace quindo
