#pragma once

#include <iostream>

namespace ringqueue {

// Ends the console line written so far to standard output: a newline, then
// a flush.
inline void endConsoleLine()
{
    std::cout.put('\n');
    std::cout.flush();
}

// Writes one console line to standard output: the parts in order, then a
// newline, then a flush, so that every line reaches the operating system as
// soon as it is complete. The newline goes through the stream's text mode,
// which turns it into the platform's line end; no carriage return is ever
// written here. Stream errors are deliberately not inspected.
template <typename... Parts>
void writeConsoleLine(const Parts&... parts)
{
    (std::cout << ... << parts);
    endConsoleLine();
}

} // namespace ringqueue
