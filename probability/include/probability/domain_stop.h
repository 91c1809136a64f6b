// The domain stops of the probability functions: an argument outside a
// function's domain ends the computation with a DomainStop thrown to the
// caller, which the programs turn into their two-character stop message at
// one place each. The library itself ends no run and writes nothing.
#pragma once

#include <string_view>

namespace probability {

// The two-character stop numbers, named for the argument outside its domain.
enum class StopNumber {
  gamma_shape = 21,                  // incomplete_gamma: a <= 0
  gamma_argument = 22,               // incomplete_gamma: x < 0
  quantile_probability = 31,         // chisq_quantile: p outside 0.000002 to 0.999998
  quantile_degrees_of_freedom = 32,  // chisq_quantile: v <= 0
  beta_shapes = 40,                  // incomplete_beta: a shape <= 0; F: d.f. <= 0
  beta_argument = 41,                // incomplete_beta: x outside 0 to 1; F: negative
};

// Thrown by a probability function given an argument outside its domain.
struct DomainStop {
  StopNumber number;

  // The stop's text, its number in two characters: "21", "40".
  constexpr std::string_view text() const {
    switch (number) {
      case StopNumber::gamma_shape:
        return "21";
      case StopNumber::gamma_argument:
        return "22";
      case StopNumber::quantile_probability:
        return "31";
      case StopNumber::quantile_degrees_of_freedom:
        return "32";
      case StopNumber::beta_shapes:
        return "40";
      case StopNumber::beta_argument:
        return "41";
    }
    return "";
  }
};

}  // namespace probability
