// Main-menu option 6: confidence limits for one Pearson correlation and the
// comparison of two independent ones.
#pragma once

#include "console/console.h"

namespace mulberan {

// The two-way menu; runs one of the dialogues below and returns.
void correlation_menu(console::Unit& in_unit, console::Unit& out_unit);

// Confidence interval for a population correlation from r and the sample size.
void correlation_interval(console::Unit& in_unit, console::Unit& out_unit);

// Test of equality of two correlations from independent samples.
void correlation_compare(console::Unit& in_unit, console::Unit& out_unit);

// One confidence limit for zeta = artanh(rho), from the expansion of the
// distribution of Fisher's z in powers of 1/sqrt(m) (m = sample size - 1),
// for the normal critical value u (negative for the lower limit).
float fisher_z_limit(float u, float r, float a3, float a4, float m, float z);

// (e^(2 zeta) - 1) / (e^(2 zeta) + 1): back from the Fisher scale to a
// correlation.
float inverse_fisher_z(float zeta);

}  // namespace mulberan
