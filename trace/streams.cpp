#include "streams.h"

#include <cerrno>
#include <cstring>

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

void addSystemError(int error, TextLine& out) noexcept
{
#if defined(_MSC_VER)
    // MSVC deprecates strerror in favour of its own strerror_s.
    char text[128] = {};
    strerror_s(text, sizeof text, error);
    out.add(text);
#else
    out.add(std::strerror(error));
#endif
}

} // namespace ringqueue
