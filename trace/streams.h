#pragma once

#include "line_sink.h"

namespace ringqueue {

// What the platform can tell about the standard streams.

// True when standard input is a terminal (a person typing), false for a
// file or a pipe, and false where the platform cannot tell.
bool standardInputIsTerminal() noexcept;

// True when the write that just failed went to a pipe whose reader has gone
// (EPIPE; on Windows, a pipe that is closed or no longer connected), as
// opposed to a full disk or a closed stream. Must be asked at once, before
// anything else can change the error state.
bool lastWriteLostItsReader() noexcept;

// Adds the system's description of the error number `error` to `out`, as in
// "No space left on device" for ENOSPC.
void addSystemError(int error, TextLine& out) noexcept;

} // namespace ringqueue
