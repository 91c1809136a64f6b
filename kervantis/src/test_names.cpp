// test_key and test_title: the names of the tests a run in one command
// reports, as keys of its JSON and CSV outputs and in its problem lines.
#include "kervantis/batch.h"

namespace kervantis {

std::string_view test_key(TestKind kind) {
  switch (kind) {
    case TestKind::sign:
      return "sign";
    case TestKind::wilcoxon_signed_rank:
      return "wilcoxon_signed_rank";
    case TestKind::wilcoxon_mann_whitney:
      return "wilcoxon_mann_whitney";
    case TestKind::pitman:
      return "pitman";
    case TestKind::t:
      return "t";
  }
  return "";
}

std::string_view test_title(TestKind kind) {
  switch (kind) {
    case TestKind::sign:
      return "Sign test";
    case TestKind::wilcoxon_signed_rank:
      return "Wilcoxon signed-rank test";
    case TestKind::wilcoxon_mann_whitney:
      return "Wilcoxon-Mann-Whitney test";
    case TestKind::pitman:
      return "Pitman randomization test";
    case TestKind::t:
      return "Student's t-test";
  }
  return "";
}

}  // namespace kervantis
