// run_mcnemar: McNemar's continuity-corrected test in one command, from the
// two discordant counts or from two paired two-level columns; with --exact
// also the exact binomial test of b among b + c at 1/2.
#include <algorithm>
#include <cmath>

#include "exact_figures.h"
#include "hidden_figures.h"
#include "mulberan/one_command_formats.h"
#include "mulberan/table_formats.h"
#include "mulberan/table_statistics.h"
#include "named_figures.h"
#include "probability/double_precision.h"

namespace mulberan::one_command {

// Gets the discordant counts b and c by one of two routes, parsing them from --counts or coding
// two columns to levels and counting the pairs that differ, and from there runs the same steps for
// both. Command-line misuse and file faults return early, while b + c = 0 is kept as a problem
// beside a result whose chi-square figures stay NaN. The figures are computed once in double
// precision and go to figures_result with a callback that writes the text form. That callback
// reads the same locals by reference, so the exact tails must be filled in before it is handed
// over.
Run run_mcnemar(const Command& command) {
  std::string message;
  if (!only_these(command,
                  {"--counts", "--first", "--second", "--exact", "--alternative", "--max-time",
                   "--threads"},
                  message)) {
    return misuse(message);
  }
  const bool exact = command.value("--exact") != nullptr;
  // Tests whether the option was given, not its value, so even an explicit two-sided alternative
  // is refused without --exact.
  if (!exact && command.value("--alternative") != nullptr) {
    return misuse("--alternative goes with --exact: the chi-square test is two-sided");
  }
  double b = 0.0;
  double c = 0.0;
  Run run;
  NamedFigures inputs;
  std::string file_name;
  if (const std::string* counts = command.value("--counts")) {
    if (command.value("--first") != nullptr || command.value("--second") != nullptr) {
      return misuse("--counts goes without --first and --second");
    }
    if (!command.operands.empty()) return misuse("--counts reads no file");
    const std::vector<std::string> items = onecommand::split_list(*counts);
    std::int64_t whole[2] = {0, 0};
    // The size is tested first, so items[0] and items[1] are read only when both exist.
    if (items.size() != 2 || !onecommand::parse_whole(items[0], 0, max_count, whole[0]) ||
        !onecommand::parse_whole(items[1], 0, max_count, whole[1])) {
      return misuse("--counts takes two whole counts B,C from 0 to 2^53, not '" + *counts + "'");
    }
    // Each whole number from 0 to 2^53 has an exact double, so neither conversion rounds.
    b = static_cast<double>(whole[0]);
    c = static_cast<double>(whole[1]);
  } else {
    const std::string* first = command.value("--first");
    const std::string* second = command.value("--second");
    if (first == nullptr || second == nullptr) {
      return misuse("--counts B,C, or FILE with --first COL and --second COL, is needed");
    }
    RawColumns raw;
    const std::string words[] = {*first, *second};
    // run goes in so that the reader can leave its failure there; it is then returned untouched.
    if (!read_raw_columns(command, words, raw, run)) return run;
    file_name = raw.display_name;
    // The two levels, in the order they first appear in either column.
    std::vector<std::string> both = raw.values[0];
    // Coding both columns in one pass gives a value the same number in each. Entry k is a case's
    // first value and entry k + cases its second. With first = no, yes and second = yes, yes the
    // codes are 1, 2, 2, 2: case 0 is discordant, case 1 is not.
    both.insert(both.end(), raw.values[1].begin(), raw.values[1].end());
    std::vector<std::int32_t> level;
    const std::vector<std::string> levels = levels_of(both, level);
    // A third level means code 3 occurs, so the search finds it. Its position may lie in the
    // second half, and the remainder by cases brings it back to its record: with 5 cases, position
    // 7 is record index 2. Fewer than two levels is no fault; b and c then stay 0.
    if (levels.size() > 2) {
      const std::size_t at =
          static_cast<std::size_t>(std::find(level.begin(), level.end(), 3) - level.begin());
      const std::size_t cases = raw.values[0].size();
      return file_fault(raw.display_name, {raw.record_lines[at % cases], 1,
                                           "a third value " + onecommand::shown(levels[2]) +
                                               " (the values are " + onecommand::shown(levels[0]) +
                                               " and " + onecommand::shown(levels[1]) + ")"});
    }
    const std::size_t cases = raw.values[0].size();
    for (std::size_t k = 0; k < cases; ++k) {
      // b counts the pairs going from level 1 to level 2 and c those going back; equal pairs count
      // in neither. Since level 1 is the first case's value in the first column, the order of the
      // data decides which count is b, which matters to a one-sided alternative.
      if (level[k] == 1 && level[k + cases] == 2) b += 1.0;
      if (level[k] == 2 && level[k + cases] == 1) c += 1.0;
    }
    inputs.emplace_back("left_out", static_cast<double>(raw.left_out));
  }
  inputs.emplace_back("b", b);
  inputs.emplace_back("c", c);
  double statistic = std::nan("");
  double p_value = std::nan("");
  // With no discordant pair the statistic would divide by 0, so both figures keep their NaN. The
  // problem recorded here makes the command end with status 1, though a result is still written.
  if (b + c == 0.0) {
    run.outcome.problems.push_back("the discordant counts b + c add up to 0: no test");
  } else {
    statistic = mcnemar_chisq<double>(b, c);
    // Chi-square with 1 d.f. is the square of a standard normal, so its upper tail is twice the
    // normal tail at the root: a statistic of 4 gives 2 x P(Z > 2), about 0.0455.
    p_value = 2.0 * probability::double_precision::normal_tail(std::sqrt(statistic), true);
  }
  // The P-value must stay third: the one-sided case below replaces it by its index, 2.
  NamedFigures figures = {{"statistic", statistic}, {"df", 1.0}, {"p_value", p_value}};
  NamedTexts texts = {{"correction", "continuity"}};
  BinomialHalfTails tails;
  ChosenP chosen;
  const onecommand::Alternative alternative = command.common.alternative;
  if (exact) {
    // b of b + c discordant pairs at 1/2; with a one-sided alternative that
    // test's P is the P of the analysis.
    tails = binomial_half_tails(static_cast<std::int64_t>(b), static_cast<std::int64_t>(b + c));
    chosen = chosen_p(tails, alternative);
    // Just the entry in figures changes. The local p_value keeps the chi-square P, which the text
    // prints beside its statistic.
    if (alternative != onecommand::Alternative::two_sided) figures[2].second = chosen.p;
    add_exact_p_figures(chosen, tails.less, tails.log10_less, tails.greater, tails.log10_greater,
                        figures);
    texts.emplace_back("alternative", std::string(onecommand::alternative_name(alternative)));
    texts.emplace_back("two_sided", "doubled");
  }
  run.outcome.result = figures_result(
      command, file_name, inputs, figures, run.outcome.problems,
      [&](console::Unit& unit) {
        // A NaN statistic skips the chi-square lines but not the exact ones below. The printed
        // fields take single precision, while the hidden figures get the doubles.
        if (!std::isnan(statistic)) {
          console::write_formatted(unit, table_formats::kMcNemarResult,
                                   static_cast<float>(statistic), static_cast<float>(p_value));
          console::write_formatted(unit, one_command_formats::kMcNemarConvention);
          write_hidden_figures(unit, table_formats::kMcNemarResult,
                               {{"Chi-square statistic", statistic}, {"P-value", p_value}});
        }
        if (!exact) return;
        namespace f = one_command_formats;
        console::write_formatted(unit, f::kExactPValue,
                                 "Exact binomial test of b among b + c at 1/2",
                                 alternative == onecommand::Alternative::two_sided
                                     ? std::string("two-sided, doubled")
                                     : std::string(onecommand::alternative_name(alternative)),
                                 exact_p_text(chosen.p, chosen.log10_p));
        console::write_formatted(unit, f::kOneSidedPValues,
                                 exact_p_text(tails.less, tails.log10_less),
                                 exact_p_text(tails.greater, tails.log10_greater));
      },
      texts);
  return run;
}

}  // namespace mulberan::one_command
