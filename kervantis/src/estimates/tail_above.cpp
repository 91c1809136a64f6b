// tail_above: whether a one-sided tail lies strictly above the bound of the
// level, (1 - level) / 2 for a two-sided interval and 1 - level for a
// one-sided one: exactly in whole numbers where the counts are exact.
#include "kervantis/estimates.h"

namespace kervantis {

bool tail_above(double count, double outcomes, bool counts_exact, double tail,
                const LevelFraction& level, Sides sides) {
  const unsigned __int128 halves = sides == Sides::two ? 2 : 1;
  constexpr double exact_bound = 9007199254740992.0;  // 2^53
  if (counts_exact && level.exact && outcomes < exact_bound && count >= 0.0 && count <= outcomes) {
    // count / outcomes > (den - num) / (halves den), in whole numbers below
    // 2^53 x 2 x 10^18 < 2^115.
    const auto c = static_cast<unsigned __int128>(count);
    const auto n = static_cast<unsigned __int128>(outcomes);
    const auto den = static_cast<unsigned __int128>(level.denominator);
    const auto rest = static_cast<unsigned __int128>(level.denominator - level.numerator);
    return halves * c * den > rest * n;
  }
  return tail > (1.0 - level.value) / static_cast<double>(halves);
}

}  // namespace kervantis
