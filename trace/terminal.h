#pragma once

namespace ringqueue {

// True when standard input is a terminal (a person typing), false for a
// file or a pipe, and false where the platform cannot tell.
bool standardInputIsTerminal() noexcept;

} // namespace ringqueue
