// The seeds from the clock: the time of day, its HH:MM:SS text, and the three
// seeds made of its digits in three rotations.
#include <cstdint>
#include <ctime>

#include "torlesk/seeds.h"

namespace torlesk {

TimeOfDay local_time_of_day() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

console::FixedText<8> time_of_day_text(const TimeOfDay& time) {
  console::FixedText<8> text("00:00:00");
  const std::int32_t parts[3] = {time.hours, time.minutes, time.seconds};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int32_t two_digits = parts[i] % 100;
    text[3 * i] = static_cast<char>('0' + two_digits / 10);
    text[3 * i + 1] = static_cast<char>('0' + two_digits % 10);
  }
  return text;
}

void clock_seeds(const console::FixedText<8>& time_text, std::int32_t& seed1, std::int32_t& seed2,
                 std::int32_t& seed3) {
  // The digits h1 h2 m1 m2 s1 s2 of HH:MM:SS, as two-digit numbers.
  auto pair_at = [&](std::size_t i) {
    return (time_text[i] - '0') * 10 + (time_text[i + 1] - '0');
  };
  const std::int32_t hh = pair_at(0);
  const std::int32_t mm = pair_at(3);
  const std::int32_t ss = pair_at(6);
  seed1 = (hh * 10000 + mm * 100 + ss) % 29999 + 1;  // HHMMSS
  seed2 = (mm * 10000 + ss * 100 + hh) % 29999 + 1;  // MMSSHH
  seed3 = (ss * 10000 + hh * 100 + mm) % 29999 + 1;  // SSHHMM
}

}  // namespace torlesk
