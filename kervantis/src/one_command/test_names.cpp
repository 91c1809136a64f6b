// test_key and test_title: the names of the tests a run in one command
// reports, as keys of its JSON and CSV outputs and in its problem lines.
#include "kervantis/one_command.h"

namespace kervantis {
namespace {

struct TestName {
  std::string_view key;
  std::string_view title;
};

// In the order of TestKind.
constexpr TestName test_names[] = {
    {"sign", "Sign test"},
    {"wilcoxon_signed_rank", "Wilcoxon signed-rank test"},
    {"wilcoxon_mann_whitney", "Wilcoxon-Mann-Whitney test"},
    {"pitman", "Pitman randomization test"},
    {"t", "Student's t-test"},
};

const TestName& name_of(TestKind kind) { return test_names[static_cast<std::size_t>(kind)]; }

}  // namespace

std::string_view test_key(TestKind kind) { return name_of(kind).key; }
std::string_view test_title(TestKind kind) { return name_of(kind).title; }

}  // namespace kervantis
