// first_cells_distribution: the conditional distribution, at a common odds
// ratio of 1, of the total of the first cells of 2 x 2 strata given their
// margins. Each stratum's hypergeometric weights C(m, x) C(n, t - x) are
// formed relative to the mode by the ratio of successive terms,
// (m - x)(t - x) / ((x + 1)(n - t + x + 1)), one rounding or two a step, so
// that no factorial is formed and nothing overflows; the strata are then
// convolved one by one.
#include <algorithm>
#include <cmath>

#include "mulberan/exact_odds_ratio.h"

namespace mulberan {

namespace {

struct Margins {
  std::int64_t first_row = 0;     // a + b
  std::int64_t second_row = 0;    // c + d
  std::int64_t first_column = 0;  // a + c
  std::int64_t least = 0;         // the least a the margins allow
  std::int64_t greatest = 0;
};

Margins margins_of(const Stratum2x2& s) {
  Margins m;
  m.first_row = s.a + s.b;
  m.second_row = s.c + s.d;
  m.first_column = s.a + s.c;
  m.least = std::max<std::int64_t>(0, m.first_column - m.second_row);
  m.greatest = std::min(m.first_row, m.first_column);
  return m;
}

// w(x + 1) / w(x) for the stratum's hypergeometric weights, or its inverse.
double successive_ratio(const Margins& m, std::int64_t x, bool inverse = false) {
  const double up = static_cast<double>(m.first_row - x) * static_cast<double>(m.first_column - x);
  const double down =
      static_cast<double>(x + 1) * static_cast<double>(m.second_row - m.first_column + x + 1);
  return inverse ? down / up : up / down;
}

// The stratum's weights from least to greatest, 1 at the mode.
void stratum_weights(const Margins& m, std::vector<ScaledNumber>& weight) {
  const std::int64_t width = m.greatest - m.least + 1;
  weight.assign(static_cast<std::size_t>(width), ScaledNumber{});
  const double total = static_cast<double>(m.first_row + m.second_row);
  std::int64_t mode =
      static_cast<std::int64_t>(std::floor(static_cast<double>(m.first_row + 1) / (total + 2.0) *
                                           static_cast<double>(m.first_column + 1)));
  mode = std::clamp(mode, m.least, m.greatest);
  while (mode < m.greatest && successive_ratio(m, mode) > 1.0) ++mode;
  while (mode > m.least && successive_ratio(m, mode - 1) < 1.0) --mode;
  const auto at = [&m](std::int64_t x) { return static_cast<std::size_t>(x - m.least); };
  weight[at(mode)] = scaled_number(1.0);
  for (std::int64_t x = mode; x < m.greatest; ++x) {
    weight[at(x + 1)] = scaled_product(weight[at(x)], successive_ratio(m, x));
  }
  for (std::int64_t x = mode; x > m.least; --x) {
    weight[at(x - 1)] = scaled_product(weight[at(x)], successive_ratio(m, x - 1, true));
  }
}

}  // namespace

std::uint64_t first_cells_bytes(std::span<const Stratum2x2> strata) {
  // The convolution's two arrays, the widest stratum's and the logarithms.
  double total = 1.0;
  double widest = 1.0;
  for (const Stratum2x2& s : strata) {
    const Margins m = margins_of(s);
    const double width = static_cast<double>(m.greatest - m.least + 1);
    total += width - 1.0;
    widest = std::max(widest, width);
  }
  const double bytes = (2.0 * total + widest) * static_cast<double>(sizeof(ScaledNumber)) +
                       total * static_cast<double>(sizeof(double));
  return bytes >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(bytes);
}

ExactStop first_cells_distribution(std::span<const Stratum2x2> strata,
                                   const onecommand::Deadline& deadline, std::uint64_t max_bytes,
                                   FirstCellsDistribution& out) {
  out = FirstCellsDistribution{};
  if (first_cells_bytes(strata) > max_bytes) return ExactStop::memory;
  out.weight.assign(1, scaled_number(1.0));
  std::vector<ScaledNumber> stratum;
  std::vector<ScaledNumber> sum;
  std::uint64_t steps = 0;
  for (const Stratum2x2& s : strata) {
    const Margins m = margins_of(s);
    out.least += m.least;
    if (m.greatest == m.least) continue;
    stratum_weights(m, stratum);
    if (out.weight.size() == 1) {  // the first stratum of more than one total
      out.weight.swap(stratum);
      continue;
    }
    const std::size_t before = out.weight.size();
    sum.assign(before + stratum.size() - 1, ScaledNumber{});
    // The products w_i v_(k - i) of a total k are log-concave in i (both
    // factors are), so they rise to one largest term, whose place moves up
    // with k, and fall away from it: each total is summed outward from its
    // largest product until the products fall below 2^-70 of it (all
    // further ones are smaller, together below 1e-16 of the sum).
    const auto product = [&](std::size_t i, std::size_t k) {
      return scaled_product(out.weight[i], stratum[k - i]);
    };
    std::size_t peak = 0;
    for (std::size_t k = 0; k < sum.size(); ++k) {
      const std::size_t first = k + 1 > stratum.size() ? k + 1 - stratum.size() : 0;
      const std::size_t last = std::min(k, before - 1);
      peak = std::clamp(peak, first, last);
      ScaledNumber largest = product(peak, k);
      while (peak < last) {
        const ScaledNumber next = product(peak + 1, k);
        if (scaled_not_above(next, largest)) break;
        largest = next;
        ++peak;
      }
      const std::int64_t floor = largest.exponent - 70;
      ScaledNumber total = largest;
      std::size_t terms = 1;
      for (std::size_t i = peak + 1; i <= last; ++i, ++terms) {
        const ScaledNumber t = product(i, k);
        if (t.exponent < floor) break;
        total = scaled_sum(total, t);
      }
      for (std::size_t i = peak; i > first; --i, ++terms) {
        const ScaledNumber t = product(i - 1, k);
        if (t.exponent < floor) break;
        total = scaled_sum(total, t);
      }
      sum[k] = total;
      steps += terms;
      if (steps > (std::uint64_t{1} << 20)) {
        steps = 0;
        if (deadline.passed()) {
          out = FirstCellsDistribution{};
          return ExactStop::time;
        }
      }
    }
    out.weight.swap(sum);
  }
  return ExactStop::none;
}

}  // namespace mulberan
