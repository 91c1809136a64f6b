// exact_figure_text: the figures of the exact tests in text, to 4
// significant digits, "inf" for an infinite end; a P below the double range
// written from its log10 (mantissa 10^frac, exponent the whole part).
#include <cmath>
#include <cstdio>

#include "exact_figures.h"

namespace mulberan::one_command {

std::string exact_figure_text(double x) {
  if (std::isinf(x)) return x > 0.0 ? "inf" : "-inf";
  if (std::isnan(x)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", x);
  return text;
}

std::string exact_p_text(double p, double log10_p) {
  if (p >= 1e-300 || !std::isfinite(log10_p)) return exact_figure_text(p);
  double exponent = std::floor(log10_p);
  double mantissa = std::pow(10.0, log10_p - exponent);
  if (mantissa >= 9.9995) {  // rounds up to 10.00
    mantissa /= 10.0;
    exponent += 1.0;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%.3fe%.0f", mantissa, exponent);
  return text;
}

}  // namespace mulberan::one_command
