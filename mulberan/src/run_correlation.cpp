// run_correlation: the confidence interval for one correlation, or the
// comparison of two independent ones, in one command.
#include <cmath>

#include "hidden_figures.h"
#include "mulberan/correlation.h"
#include "mulberan/formats.h"
#include "mulberan/one_command_formats.h"
#include "named_figures.h"
#include "onecommand/decimal.h"
#include "probability/double_precision.h"

namespace mulberan::one_command {

namespace {

// A list of one or two numbers of an option, each in [low, high].
bool numbers(const Command& command, const char* name, double low, double high,
             std::vector<double>& values, std::string& message) {
  // The pointer is tested before use because the option may be absent, which is a misuse of its
  // own.
  const std::string* text = command.value(name);
  if (text == nullptr) {
    message = std::string("option '") + name + "' is needed";
    return false;
  }
  for (const std::string& item : onecommand::split_list(*text)) {
    // The bounds themselves are refused, unlike in real_option: a correlation of exactly 1 or -1
    // has an infinite Fisher z. A NaN fails the negated test as well.
    double v = 0.0;
    if (!onecommand::parse_real(item, v) || !(v > low && v < high)) {
      message = std::string(name) + " takes one or two numbers above " +
                onecommand::number_text(low) + " and below " + onecommand::number_text(high) +
                ", not '" + *text + "'";
      return false;
    }
    values.push_back(v);
  }
  // The length is checked after the items, so a bad number is reported before a list that is too
  // long.
  if (values.size() > 2) {
    message = std::string(name) + " takes one or two numbers, not '" + *text + "'";
    return false;
  }
  return true;
}

}  // namespace

// The number of coefficients picks the analysis: one gives a confidence interval, two a
// comparison. The options are checked first, in an order that lets r and n be indexed alike
// afterwards; any failure there returns misuse. Samples too small for a method are no misuse: they
// add a problem and leave the figures NaN.
Run run_correlation(const Command& command) {
  namespace pd = probability::double_precision;
  std::string message;
  std::vector<double> r;
  std::vector<double> n;
  if (!only_these(command, {"--r", "--n", "--level", "--interval"}, message) ||
      !numbers(command, "--r", -1.0, 1.0, r, message) ||
      !numbers(command, "--n", 1.0, 2147483648.0, n, message)) {
    return misuse(message);
  }
  if (!command.operands.empty()) return misuse("correlation reads no file");
  // With the bounds set above, this leaves whole numbers from 2 to 2147483647, so the later casts
  // to std::int32_t neither overflow nor drop a fraction.
  for (const double v : n) {
    if (v != std::floor(v)) return misuse("--n takes whole numbers of observations");
  }
  if (r.size() != n.size()) return misuse("--r and --n take as many numbers each");
  Run run;
  if (r.size() == 1) {
    double level = 0.95;
    if (command.value("--level") != nullptr &&
        !real_option(command, "--level", 0.0, 1.0, level, message)) {
      return misuse(message);
    }
    // real_option lets both ends through. At level 1 the tail would be 0 and the normal quantile
    // infinite; at level 0 the tail would be 0.5, the quantile 0 and the interval without width.
    if (level == 0.0 || level == 1.0) return misuse("--level takes a number between 0 and 1");
    // The dialogue's series, or the textbook normal approximation of Fisher's z.
    const std::string* interval = command.value("--interval");
    const bool normal = interval != nullptr && *interval == "normal";
    // Without the option the series is used; any other word is refused, so that a misspelt one
    // does not quietly fall back to it.
    if (interval != nullptr && !normal && *interval != "series") {
      return misuse("--interval takes series or normal, not '" + *interval + "'");
    }
    // Half of what the level leaves goes to each side: 0.95 gives an upper tail of 0.025 and u of
    // about 1.96.
    const double u = pd::normal_upper_quantile((1.0 - level) / 2.0);
    const auto count = static_cast<std::int32_t>(n[0]);
    std::array<double, 2> limits = {std::nan(""), std::nan("")};
    if (!normal) {
      limits = correlation_limits(u, r[0], count);
    } else if (count > 3) {
      limits = fisher_z_normal_limits(u, r[0], count);
    } else {
      run.outcome.problems.push_back(
          "3 or fewer observations: the normal interval has no standard error");
    }
    run.outcome.result = figures_result(
        command, "", {{"r", r[0]}, {"n", n[0]}, {"level", level}},
        {{"interval", normal ? "fisher_z_normal" : "fisher_z_series"}},
        {{"lower", limits[0]}, {"upper", limits[1]}}, run.outcome.problems,
        [&](console::Unit& unit) {
          // Either both limits are computed or both keep their NaN start, as in the normal case
          // with too few observations, and no interval line is written.
          if (std::isnan(limits[0])) return;
          console::write_formatted(unit, formats::kConfidenceInterval,
                                   static_cast<float>(100.0 * level), static_cast<float>(limits[0]),
                                   static_cast<float>(limits[1]));
          if (normal) {
            console::write_formatted(unit, one_command_formats::kCorrelationNormalConvention);
          } else {
            console::write_formatted(unit, one_command_formats::kCorrelationIntervalConvention);
          }
          write_hidden_figures(unit, formats::kConfidenceInterval,
                               {{"Confidence level, %", 100.0 * level},
                                {"Lower limit", limits[0]},
                                {"Upper limit", limits[1]}});
        });
    return run;
  }
  // Two coefficients give a test and no interval, so these options are refused here instead of
  // being silently ignored.
  if (command.value("--level") != nullptr) return misuse("--level goes with one coefficient");
  if (command.value("--interval") != nullptr) {
    return misuse("--interval goes with one coefficient");
  }
  double statistic = std::nan("");
  double p_value = std::nan("");
  const auto n1 = static_cast<std::int32_t>(n[0]);
  const auto n2 = static_cast<std::int32_t>(n[1]);
  // The variance of the difference of the two z values is 1/(n1 - 3) + 1/(n2 - 3), so each sample
  // needs at least 4 observations.
  if (n1 <= 3 || n2 <= 3) {
    run.outcome.problems.push_back("a sample of 3 or fewer observations: no test");
  } else {
    statistic = correlation_difference(r[0], n1, r[1], n2);
    p_value = 2.0 * pd::normal_tail(statistic, true);
  }
  run.outcome.result = figures_result(
      command, "", {{"r1", r[0]}, {"n1", n[0]}, {"r2", r[1]}, {"n2", n[1]}},
      {{"statistic", statistic}, {"p_value", p_value}}, run.outcome.problems,
      [&](console::Unit& unit) {
        if (std::isnan(statistic)) return;
        console::write_formatted(unit, formats::kComparison, static_cast<float>(statistic),
                                 static_cast<float>(p_value));
        write_hidden_figures(unit, formats::kComparison,
                             {{"Test statistic", statistic}, {"P-value", p_value}});
      });
  return run;
}

}  // namespace mulberan::one_command
