// run_distribution: the distribution calculators in one command: from a
// statistic both tails (and the two-sided P for normal and t), from an upper
// tail --p the percentile, in double precision.
#include <algorithm>
#include <cmath>

#include "hidden_figures.h"
#include "mulberan/formats.h"
#include "mulberan/one_command_formats.h"
#include "one_command.h"
#include "onecommand/csv_writer.h"
#include "onecommand/json_writer.h"
#include "probability/double_precision.h"

namespace mulberan::one_command {

namespace {

namespace pd = probability::double_precision;

// Computes tail probabilities from a normal, t, chi-square or F statistic, or, except for F, the
// percentile that belongs to an upper tail. run_distribution checks the options, fills one Figures
// record and hands it to the writer of the chosen format. A figure that does not apply stays NaN,
// and the writers go by that to decide which names, columns or lines to show. Option errors leave
// early as misuse, before anything is formatted.
constexpr double largest = 1e300;  // the statistics a command line may give
// Student's t beyond 1e150 in size, or for upper tails below 1e-150: there
// n/(n + t^2) passes below the double range.
constexpr double largest_t = 1e150;
constexpr double smallest_t_tail = 1e-150;

// What one calculation gives: named figures in order (NaN for none).
struct Figures {
  // Set only when a statistic is given; otherwise it stays empty, and the NaN statistic beside it
  // keeps the writers from using the name.
  const char* statistic_name = "";
  double statistic = std::nan("");
  // Holds the single degrees of freedom of t and chi-square too; the writers then call it df and
  // df2 stays NaN.
  double df1 = std::nan("");
  double df2 = std::nan("");
  double p = std::nan("");  // --p given
  double upper = std::nan("");
  double lower = std::nan("");
  double two_tailed = std::nan("");
  double quantile = std::nan("");
};

// Keys appear only for figures that have a value: normal with --p gives p and quantile but no
// tails. problems is written even though it is empty, so that a reader finds the key in the
// output.
std::string json_of(const Command& command, const Figures& f) {
  std::string out;
  onecommand::JsonWriter json(out);
  json.begin_object().member("analysis", command.analysis);
  const auto optional = [&json](const char* key, double v) {
    if (!std::isnan(v)) json.member(key, v);
  };
  if (!std::isnan(f.statistic)) json.member(f.statistic_name, f.statistic);
  optional("p", f.p);
  if (command.analysis == "f") {
    optional("df1", f.df1);
    optional("df2", f.df2);
  } else {
    optional("df", f.df1);
  }
  optional("upper_tail", f.upper);
  optional("lower_tail", f.lower);
  optional("two_tailed", f.two_tailed);
  optional("quantile", f.quantile);
  json.key("problems").begin_inline_array().end_array();
  json.end_object().finish();
  return out;
}

// Builds one header row and one data row from the same filtered list, so names and values cannot
// drift apart. Normal with --p 0.025 gives the columns analysis, p and quantile, the last about
// 1.96.
std::string csv_of(const Command& command, const Figures& f) {
  std::string out;
  onecommand::CsvWriter csv(out);
  struct Column {
    const char* name;
    double value;
  };
  const bool from_p = !std::isnan(f.p);
  const Column all[] = {{f.statistic_name, f.statistic},
                        {"p", f.p},
                        {command.analysis == "f" ? "df1" : "df", f.df1},
                        {"df2", f.df2},
                        {"upper_tail", f.upper},
                        {"lower_tail", f.lower},
                        {"two_tailed", f.two_tailed},
                        {"quantile", f.quantile}};
  std::vector<Column> shown;
  for (const Column& c : all) {
    // After --p the quantile keeps its column even as NaN, so the shape of the table does not
    // depend on the result.
    if (!std::isnan(c.value) || (from_p && c.name == std::string_view("quantile"))) {
      shown.push_back(c);
    }
  }
  csv.text("analysis");
  for (const Column& c : shown) csv.text(c.name);
  csv.end_row();
  csv.text(command.analysis);
  for (const Column& c : shown) csv.number(c.value);
  csv.end_row();
  return out;
}

// The filled figures pick the form: a quantile means that --p was given, a two-sided P means
// normal or t, and the rest is chi-square or F with its two tails on separate lines. Values are
// printed in single precision, and the double ones go to the hidden figures.
std::string text_of(const Command& command, const Figures& f) {
  namespace fmt = formats;
  return dialogue_lines([&](console::Unit& unit) {
    const auto single = [](double v) { return static_cast<float>(v); };
    HiddenFigures hidden;
    if (!std::isnan(f.quantile)) {
      if (command.analysis == "normal") {
        console::write_formatted(unit, fmt::kQuantile, single(f.quantile));
        hidden.add(fmt::kQuantile, {{"Quantile", f.quantile}});
      } else {
        console::write_formatted(unit, fmt::kPercentile, single(f.quantile));
        hidden.add(fmt::kPercentile, {{"Percentile", f.quantile}});
      }
    } else if (!std::isnan(f.two_tailed)) {
      console::write_formatted(unit, fmt::kTails, single(f.upper), single(f.lower),
                               single(f.two_tailed));
      hidden.add(fmt::kTails,
                 {{"Upper tail", f.upper}, {"Lower tail", f.lower}, {"Two-tailed", f.two_tailed}});
    } else {
      console::write_formatted(unit, fmt::kUpperTailPValue, single(f.upper));
      console::write_formatted(unit, one_command_formats::kLowerTailPValue, single(f.lower));
      hidden.add(fmt::kUpperTailPValue, {{"P-value (upper tail)", f.upper}});
      hidden.add(one_command_formats::kLowerTailPValue, {{"P-value (lower tail)", f.lower}});
    }
    hidden.write(unit);
  });
}

// Which of the statistic and --p is given; misuse when neither or both.
bool statistic_or_p(const Command& command, const char* statistic, bool p_allowed, bool& from_p,
                    std::string& message) {
  const bool has_statistic = command.value(statistic) != nullptr;
  const bool has_p = command.value("--p") != nullptr;
  // Where --p is allowed, equal flags mean that both or neither were given. Where it is not, the
  // right side of the comparison is false, so a missing statistic fails there and a given --p
  // fails in the second part.
  if (has_statistic == (p_allowed && has_p) || (!p_allowed && has_p)) {
    message = p_allowed ? std::string("one of ") + statistic + " and --p is needed"
                        : std::string("option '") + statistic + "' is needed (--p is not taken)";
    return false;
  }
  from_p = has_p;
  return true;
}

// Each calculator passes its own list, so an option of another one, such as --df with normal, is
// named in the message. Operands are refused as well, since nothing is read from a file.
bool only_options(const Command& command, std::initializer_list<std::string_view> allowed,
                  std::string& message) {
  for (const auto& [option, value] : command.own) {
    if (std::find(allowed.begin(), allowed.end(), option) == allowed.end()) {
      message = "option '" + option + "' is not taken by " + command.analysis;
      return false;
    }
  }
  if (!command.operands.empty()) {
    message = command.analysis + " reads no file, not '" + command.operands.front() + "'";
    return false;
  }
  return true;
}

}  // namespace

Run run_distribution(const Command& command) {
  Figures f;
  std::string message;
  bool from_p = false;
  const std::string& a = command.analysis;
  // Upper-tail probabilities strictly between 0 and 1.
  const auto read_p = [&]() {
    // real_option accepts both ends of its range, so 0 and 1 are turned away separately: the
    // normal quantile, for one, is infinite there.
    if (!real_option(command, "--p", 0.0, 1.0, f.p, message)) return false;
    if (f.p == 0.0 || f.p == 1.0) {
      message = "--p takes an upper-tail probability between 0 and 1 (not 0 or 1)";
      return false;
    }
    return true;
  };
  // In each branch only_options runs first, so an option that does not belong is reported before a
  // missing or unreadable one.
  if (a == "normal") {
    if (!only_options(command, {"--z", "--p"}, message) ||
        !statistic_or_p(command, "--z", true, from_p, message)) {
      return misuse(message);
    }
    if (from_p) {
      if (!read_p()) return misuse(message);
      f.quantile = pd::normal_upper_quantile(f.p);
    } else {
      f.statistic_name = "z";
      if (!real_option(command, "--z", -largest, largest, f.statistic, message)) {
        return misuse(message);
      }
      f.upper = pd::normal_tail(f.statistic, true);
      f.lower = pd::normal_tail(f.statistic, false);
      // Doubling the smaller tail makes the sign irrelevant: z of 1.96 or -1.96 has tails of about
      // 0.025 and 0.975 and gives 0.05. At 0 both tails are 0.5 and the result is 1.
      f.two_tailed = 2.0 * std::min(f.upper, f.lower);
    }
  } else if (a == "t") {
    std::int64_t n = 0;
    if (!only_options(command, {"--t", "--p", "--df"}, message) ||
        !statistic_or_p(command, "--t", true, from_p, message) ||
        !whole_option(command, "--df", 1, static_cast<std::int64_t>(max_t_df), n, message)) {
      return misuse(message);
    }
    // The degrees of freedom are read as a whole number from 1 up and only then widened, so a
    // fraction is refused for t in both directions.
    f.df1 = static_cast<double>(n);
    if (from_p) {
      if (!read_p()) return misuse(message);
      // The limit is checked before the quantile is asked for, because a smaller tail would belong
      // to a t outside the range that can be computed.
      if (f.p < smallest_t_tail) return misuse("--p for t takes an upper tail of 1e-150 or more");
      f.quantile = pd::student_t_upper_quantile(f.p, f.df1);
    } else {
      f.statistic_name = "t";
      if (!real_option(command, "--t", -largest_t, largest_t, f.statistic, message)) {
        return misuse(message);
      }
      f.upper = pd::student_t_tail(f.statistic, f.df1, true);
      f.lower = pd::student_t_tail(f.statistic, f.df1, false);
      f.two_tailed = 2.0 * std::min(f.upper, f.lower);
    }
  } else if (a == "chisq") {
    if (!only_options(command, {"--x", "--p", "--df"}, message) ||
        !statistic_or_p(command, "--x", true, from_p, message)) {
      return misuse(message);
    }
    if (from_p) {
      // Fractional d.f. are taken here, as by the dialogue's percentile.
      if (!read_p() || !real_option(command, "--df", min_real_df, max_chisq_df, f.df1, message)) {
        return misuse(message);
      }
      f.quantile = pd::chisq_upper_quantile(f.p, f.df1);
    } else {
      std::int64_t n = 0;
      f.statistic_name = "x";
      // From a statistic chi-square takes whole degrees of freedom, so 2.5 is refused here though
      // the percentile above accepts it.
      if (!whole_option(command, "--df", 1, static_cast<std::int64_t>(max_chisq_df), n, message) ||
          !real_option(command, "--x", -largest, largest, f.statistic, message)) {
        return misuse(message);
      }
      f.df1 = static_cast<double>(n);
      f.upper = pd::chisq_tail(f.statistic, f.df1, true);
      f.lower = pd::chisq_tail(f.statistic, f.df1, false);
    }
  } else {  // f
    // F is calculated in one direction only: from_p stays false, and both degrees of freedom may
    // be fractional.
    if (!only_options(command, {"--f", "--df1", "--df2"}, message) ||
        !statistic_or_p(command, "--f", false, from_p, message) ||
        !real_option(command, "--df1", min_real_df, max_f_df, f.df1, message) ||
        !real_option(command, "--df2", min_real_df, max_f_df, f.df2, message)) {
      return misuse(message);
    }
    f.statistic_name = "f";
    if (!real_option(command, "--f", 0.0, largest, f.statistic, message)) return misuse(message);
    f.upper = pd::f_tail(f.statistic, f.df1, f.df2, true);
    f.lower = pd::f_tail(f.statistic, f.df1, f.df2, false);
  }
  Run run;
  // Each writer returns the complete text of its format, so exactly one of them runs.
  switch (command.common.format) {
    case OutputFormat::text:
      run.outcome.result = text_of(command, f);
      break;
    case OutputFormat::json:
      run.outcome.result = json_of(command, f);
      break;
    case OutputFormat::csv:
      run.outcome.result = csv_of(command, f);
      break;
  }
  return run;
}

}  // namespace mulberan::one_command
