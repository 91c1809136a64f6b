// batch_test_rows: the figures of each test made, as texts, in the order of
// the dialogue's lines, for the JSON and CSV outputs.
#include <string>

#include "kervantis/batch.h"

namespace kervantis {
namespace {

BatchTestRow exact_row(const BatchState& s, const char* name, const ExactTestResult& r,
                       std::int32_t which, const std::string& statistic) {
  BatchTestRow row;
  row.test = name;
  row.fits = r.fits;
  row.need = std::to_string(r.need);
  row.storage_size = std::to_string(r.storage_size);
  if (!r.fits) {
    row.largest_power =
        s.has_largest_power[which] ? std::to_string(s.largest_power[which]) : "null";
    return row;
  }
  row.statistic = statistic;
  row.lower_count = number_text(r.lower_count);
  row.upper_count = number_text(r.upper_count);
  row.outcomes = number_text(r.outcomes);
  row.lower_tail = number_text(r.lower_tail);
  row.upper_tail = number_text(r.upper_tail);
  row.p_value = number_text(r.p_value);
  return row;
}

}  // namespace

std::vector<BatchTestRow> batch_test_rows(const BatchState& s) {
  std::vector<BatchTestRow> rows;
  if (!s.tests_made) return rows;
  const std::string pitman_sum = decimal_text(s.scaled_statistic, s.power);
  if (s.run.problem_kind == paired_data) {
    BatchTestRow sign;
    sign.test = "sign";
    sign.statistic = std::to_string(s.paired.positives);
    sign.nonzero = std::to_string(s.paired.nonzero);
    sign.lower_tail = number_text(s.sign_lower_tail);
    sign.upper_tail = number_text(s.sign_upper_tail);
    sign.p_value = number_text(s.paired.sign_test);
    rows.push_back(sign);
    rows.push_back(
        exact_row(s, "wilcoxon_signed_rank", s.paired.wilcoxon, 0, number_text(s.rank_statistic)));
    rows.push_back(exact_row(s, "pitman", s.paired.pitman, 1, pitman_sum));
  } else {
    rows.push_back(exact_row(s, "wilcoxon_mann_whitney", s.two_sample.wilcoxon_mann_whitney, 0,
                             number_text(s.rank_statistic)));
    rows.push_back(exact_row(s, "pitman", s.two_sample.pitman, 1, pitman_sum));
  }
  if (s.t_asked) {
    BatchTestRow t;
    t.test = "t";
    if (s.t_made) {
      t.t = number_text(s.t);
      t.df = std::to_string(s.df);
      t.p_value = number_text(s.t_p_value);
    } else {
      t.fits = true;
      t.note = s.run.problem_kind == paired_data ? "All data values equal.  No t-test."
                                                 : "Within group variance zero.  No t-test.";
    }
    rows.push_back(t);
  }
  return rows;
}

}  // namespace kervantis
