#include "streams.h"

#include <cerrno>

#if defined(_WIN32)
#include <cstdio>
#include <io.h>
#include <windows.h>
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

bool lastWriteLostItsReader() noexcept
{
#if defined(_WIN32)
    // The C library reports these as EINVAL, which says nothing; the
    // system's own error says what happened.
    const DWORD error = GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
#else
    return errno == EPIPE;
#endif
}

} // namespace ringqueue
