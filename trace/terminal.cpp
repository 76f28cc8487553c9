/*
 * Asks the C library whether standard input's descriptor is a terminal, with the call picked at
 * compile time by what the platform offers.
 */
#include "terminal.h"

#if defined(_WIN32)
#include <cstdio>
#include <io.h>
#elif defined(__has_include)
#if __has_include(<unistd.h>)
#include <unistd.h>
#define RINGQUEUE_HAVE_ISATTY 1
#endif
#endif

namespace ringqueue {

bool standardInputIsTerminal() noexcept
{
#if defined(_WIN32)
    return _isatty(_fileno(stdin)) != 0;
#elif defined(RINGQUEUE_HAVE_ISATTY)
    return isatty(STDIN_FILENO) != 0;
#else
    return false;
#endif
}

} // namespace ringqueue
