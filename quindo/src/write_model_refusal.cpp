// write_model_refusal: the message of a model refused, on the screen and in
// the session file, in the dialogue's layouts.
#include "quindo/ems_model.h"
#include "quindo/formats.h"

namespace quindo {

void write_model_refusal(const console::Mirror& to, ModelRefusal refusal) {
  switch (refusal) {
    case ModelRefusal::none:
      return;
    case ModelRefusal::too_many_terms:
      console::write_mirrored(to, formats::kTermLimit, max_typed_terms);
      return;
    case ModelRefusal::unmatched_parenthesis:
      console::write_mirrored(to, formats::kUnmatchedParenthesis);
      return;
    case ModelRefusal::replicate_letter:
      console::write_mirrored(to, formats::kReplicateLetterTyped);
      return;
    case ModelRefusal::too_many_factors:
      console::write_mirrored(to, formats::kFactorLimit, max_declared_factors);
      return;
  }
}

}  // namespace quindo
