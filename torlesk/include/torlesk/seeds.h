// The random number generator of the plans, the draw of one of k
// possibilities, and the seeds: typed by the user or taken from the clock.
#pragma once

#include <cstdint>
#include <functional>

#include "console/console.h"
#include "console/fixed_text.h"

namespace torlesk {

// Seed limits of the dialogue: a typed seed lies strictly between 1 and 30000.
inline constexpr std::int32_t smallest_typed_seed = 2;
inline constexpr std::int32_t largest_typed_seed = 29999;

// Wichmann and Hill's combination of three multiplicative congruential
// generators (Applied Statistics algorithm AS 183, 1982). Updates the three
// seeds in place and returns u with 0 <= u < 1.
float uniform_random(std::int32_t& seed1, std::int32_t& seed2, std::int32_t& seed3);

// One of k possibilities (k >= 1) from a uniform u: 1 + the integer part of
// k*u, the real product plus 1.0 truncated toward zero; lies in 1..k.
std::int32_t one_of(std::int32_t k, float u);

// Draws u from the generator and returns one of k possibilities.
std::int32_t draw_one_of(std::int32_t k, std::int32_t& seed1, std::int32_t& seed2,
                         std::int32_t& seed3);

// A local time of day in whole seconds.
struct TimeOfDay {
  std::int32_t hours = 0;    // 0..23
  std::int32_t minutes = 0;  // 0..59
  std::int32_t seconds = 0;  // 0..59
};

// Where the time of day comes from.
using Clock = std::function<TimeOfDay()>;

// The host's local time of day.
TimeOfDay local_time_of_day();

// The time of day as the text HH:MM:SS.
console::FixedText<8> time_of_day_text(const TimeOfDay& time);

// Seeds from a time of day HH:MM:SS: the numbers HHMMSS, MMSSHH and SSHHMM,
// each reduced modulo 29999 and increased by 1 (so 1..29999).
void clock_seeds(const console::FixedText<8>& time_text, std::int32_t& seed1, std::int32_t& seed2,
                 std::int32_t& seed3);

// The seed dialogue: the user types three seeds, or they come from clock.
void choose_seeds(std::int32_t& seed1, std::int32_t& seed2, std::int32_t& seed3,
                  console::Unit& in_unit, console::Unit& out_unit, const Clock& clock);

}  // namespace torlesk
