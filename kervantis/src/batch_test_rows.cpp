// batch_test_rows: the figures of each test made, as texts, in the order of
// the dialogue's lines, for the JSON and CSV outputs.
#include <string>

#include "kervantis/batch.h"
#include "kervantis/formats.h"

namespace kervantis {
namespace {

// Fills the row of one rank or Pitman test through three exits: too large for the memory, stopped
// early, or finished. Fields an exit does not set keep the defaults of BatchTestRow, so a test
// that does not fit has no statistic or P-value text, while a stopped one has "null" in those
// places.
BatchTestRow exact_row(const BatchState& s, const BatchExactTest& test) {
  const ExactTest<double>& r = test.result;
  BatchTestRow row;
  row.test = test.kind;
  row.fits = r.fits;
  row.memory = test.beyond_whole ? "" : std::to_string(test.memory);  // no table could hold it
  if (!r.fits) {
    row.largest_power = test.has_largest_power ? std::to_string(test.largest_power) : "null";
    return row;
  }
  if (r.stopped) {  // within the memory, stopped at --max-time: no figures
    row.statistic = row.lower_count = row.upper_count = row.outcomes = "null";
    row.lower_tail = row.upper_tail = row.p_value = "null";
    return row;
  }
  if (test.kind == TestKind::pitman) {
    // The Pitman sum is written with the run's power of 10; rank statistics take no power.
    row.statistic = test.pitman_sum_known ? decimal_text(test.pitman_sum, s.power) : "null";
  } else {
    row.statistic = number_text(test.rank_statistic);
  }
  // Counts out of range turn only these three texts into "null"; the tails and P-value below are
  // still written.
  row.lower_count = r.counts_in_range ? number_text(r.lower_count) : "null";
  row.upper_count = r.counts_in_range ? number_text(r.upper_count) : "null";
  row.outcomes = r.counts_in_range ? number_text(r.outcomes) : "null";
  row.lower_tail = number_text(r.lower_tail);
  row.upper_tail = number_text(r.upper_tail);
  row.p_value = number_text(r.p_value);
  return row;
}

}  // namespace

// Rows come in a fixed order: the sign test for paired data only, the exact tests as stored, then
// the t-test if asked for.
std::vector<BatchTestRow> batch_test_rows(const BatchState& s) {
  std::vector<BatchTestRow> rows;
  if (!s.tests_made) return rows;
  if (s.paired) {
    BatchTestRow sign;
    sign.test = TestKind::sign;
    sign.statistic = std::to_string(s.positives);
    sign.nonzero = std::to_string(s.nonzero);
    sign.lower_tail = number_text(s.sign.lower_tail);
    sign.upper_tail = number_text(s.sign.upper_tail);
    sign.p_value = number_text(s.sign.p_value);
    rows.push_back(sign);
  }
  for (const BatchExactTest& test : s.exact) rows.push_back(exact_row(s, test));
  if (s.t_asked) {
    BatchTestRow t;
    t.test = TestKind::t;
    if (s.t.made) {
      t.t = number_text(s.t.t);
      t.df = std::to_string(s.t.df);
      t.p_value = number_text(s.t.p_value);
    } else {
      // Without a t-test the row carries only this note, and its figures stay unset.
      t.note = s.paired ? "All data values equal.  No t-test."
                        : "Within group variance zero.  No t-test.";
    }
    rows.push_back(t);
  }
  return rows;
}

}  // namespace kervantis
