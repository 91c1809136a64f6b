// The lock a run takes on a regular file it writes, so that two runs naming
// one file never mix it nor replace it under each other: the dialogues hold
// it from a file's opening to its close, -o FILE while it replaces FILE.
#pragma once

#include <cstdint>

namespace onecommand {

enum class FileLock : std::uint8_t {
  taken,     // this run holds it until the descriptor is closed
  in_use,    // another run (or another open of the file) holds it
  not_kept,  // the file system keeps no locks: the file is written unlocked
};

// Takes the exclusive lock on the open regular file descriptor without
// waiting (flock, LOCK_EX | LOCK_NB).
FileLock lock_for_writing(int descriptor);

}  // namespace onecommand
