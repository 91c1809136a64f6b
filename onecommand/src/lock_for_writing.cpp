// lock_for_writing: the exclusive lock on a file being written, taken
// without waiting.
#include <sys/file.h>

#include <cerrno>

#include "onecommand/file_lock.h"

namespace onecommand {

FileLock lock_for_writing(int descriptor) {
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return FileLock::taken;
  return errno == EWOULDBLOCK ? FileLock::in_use : FileLock::not_kept;
}

}  // namespace onecommand
