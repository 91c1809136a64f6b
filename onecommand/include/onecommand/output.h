// The writing of a one-command result: whole, to standard output or to a
// named file, every failure reported.
#pragma once

#include <string>
#include <string_view>

namespace onecommand {

// Writes the whole result text to standard output, or, when output_file is
// not empty, to that file: into a temporary file in the same folder,
// renamed over output_file only when complete, so that an interrupted or
// failed run never leaves half a result there (the stop signals wait until
// the rename is done); a device, a FIFO or a socket is written straight
// into, and a name of one of the run's own descriptors (/dev/stdout,
// /dev/fd/N) where that descriptor stands. A failed write is "PROG: cannot write the output:
// REASON" on standard error. Returns 0, or 2 when the result could not be
// written.
int write_result(std::string_view program, std::string_view text, const std::string& output_file);

// Writes text to standard output (std::cout) and flushes it. False (errno
// set) when it fails.
bool write_to_standard_output(std::string_view text);

// Writes text to a file descriptor whole, going on after interrupted and
// partial writes. False (errno set) when it fails.
bool write_all(int descriptor, std::string_view text);

}  // namespace onecommand
