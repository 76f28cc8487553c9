/*
 * Starts a program in a forked child, gathers what it writes through two pipes, and turns its end
 * into a ChildResult. The child sets its limits, streams and environment before exec replaces it,
 * while the parent polls both pipes until they end or a limit is passed. Only then does the parent
 * kill, if it must, and wait for the child, so the exit status is read after the output.
 */
#include "child_process.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ringqueue {

namespace {

// Lowers the soft and the hard bound together, so that an unprivileged program cannot raise its
// own limit again.
void limit(int resource, rlim_t value)
{
    const rlimit bounds{value, value};
    setrlimit(resource, &bounds);
}

// In the child, between fork and exec: its own process group (so that the
// whole group can be ended), its limits, its streams, its environment.
[[noreturn]] void becomeChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                              const ChildLimits& limits, int outputPipe, int errorPipe)
{
    // The parent makes the same call after fork: whichever process runs first, the group exists
    // before the parent may have to kill it.
    setpgid(0, 0);
    limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds));
    limit(RLIMIT_CORE, 0);
    if (limits.memoryBytes != 0) {
        limit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes));
    }
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(outputPipe, STDOUT_FILENO);
    dup2(errorPipe, STDERR_FILENO);
    // Cut at the first equals sign, so a value may hold more of them: A=b=c sets A to b=c.
    for (const std::string& variable : environment) {
        const std::size_t equals = variable.find('=');
        setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    std::transform(arguments.begin(), arguments.end(), std::back_inserter(argv),
                   [](const std::string& argument) { return const_cast<char*>(argument.c_str()); });
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when exec failed. _exit leaves alone the stdio buffers copied from the parent,
    // which exit would write a second time; the caller sees an ordinary exit with status 127.
    _exit(127);
}

// Reads what is ready on `descriptor` into `text`, keeping at most `keep`
// bytes of it; false at the end of the stream.
bool readSome(int descriptor, std::string& text, std::size_t keep)
{
    std::array<char, 65536> buffer{};
    const ssize_t got = read(descriptor, buffer.data(), buffer.size());
    if (got < 0) {
        return errno == EINTR || errno == EAGAIN;
    }
    if (got == 0) {
        return false;
    }
    // Bytes beyond `keep` are still read, then dropped: left in the pipe, they would fill it and
    // block the child.
    const std::size_t room = keep > text.size() ? keep - text.size() : 0;
    text.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
    return true;
}

// Reads each of `streams` that has something to read, and closes (marks
// -1) each that has ended.
void readReady(std::array<pollfd, 2>& streams, std::size_t outputLimit, const ChildLimits& limits, ChildResult& result)
{
    for (std::size_t which = 0; which < streams.size(); ++which) {
        pollfd& stream = streams[which];
        if (stream.fd < 0 || stream.revents == 0) {
            continue;
        }
        std::string& text = which == 0 ? result.output : result.errors;
        // One byte more than allowed is kept, so that collect can tell a full output from one that
        // is too long: with a limit of 100, only a size of 101 passes it.
        const std::size_t keep = which == 0 ? outputLimit + 1 : limits.errorBytes;
        if (!readSome(stream.fd, text, keep)) {
            stream.fd = -1;
        }
    }
}

// Collects both streams until they end, or until a limit is passed.
ChildResult::End collect(int output, int error, const ChildLimits& limits, ChildResult& result)
{
    std::array<pollfd, 2> streams{pollfd{output, POLLIN, 0}, pollfd{error, POLLIN, 0}};
    // No limit is the largest size less one, so that the one added in readReady does not wrap to
    // 0.
    const std::size_t outputLimit = limits.outputBytes != 0 ? limits.outputBytes : static_cast<std::size_t>(-1) - 1;
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        // The wait starts anew at each call, so it bounds a silence and not the whole run; output
        // on either stream ends it.
        const int ready = poll(streams.data(), streams.size(), limits.quietMilliseconds);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ChildResult::End::Silent;
        }
        readReady(streams, outputLimit, limits, result);
        if (result.output.size() > outputLimit) {
            return ChildResult::End::TooMuchOutput;
        }
    }
    return ChildResult::End::Exited;
}

} // namespace

ChildResult runChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     const ChildLimits& limits)
{
    ChildResult result;
    std::array<int, 2> output{};
    std::array<int, 2> error{};
    // Each early return leaves `end` at NotStarted.
    if (arguments.empty() || pipe(output.data()) != 0) {
        return result;
    }
    if (pipe(error.data()) != 0) {
        close(output[0]);
        close(output[1]);
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(output[0]);
        close(error[0]);
        becomeChild(arguments, environment, limits, output[1], error[1]);
    }
    // The parent must give up its write ends: while it held them, the pipes would never report
    // their end, even after the child was gone.
    close(output[1]);
    close(error[1]);
    if (child < 0) {
        close(output[0]);
        close(error[0]);
        return result;
    }
    setpgid(child, child);
    const ChildResult::End end = collect(output[0], error[0], limits, result);
    if (end != ChildResult::End::Exited) {
        // A negative number addresses the whole group; the second call reaches the child itself
        // should the group not exist.
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
    }
    close(output[0]);
    close(error[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The limit that was passed comes before the wait status, which would otherwise show just the
    // parent's own SIGKILL.
    if (end != ChildResult::End::Exited) {
        result.end = end;
    } else if (WIFSIGNALED(status)) {
        result.end = ChildResult::End::Signalled;
        result.status = WTERMSIG(status);
    } else {
        result.end = ChildResult::End::Exited;
        result.status = WEXITSTATUS(status);
    }
    return result;
}

std::string signalName(int number)
{
    const char* name = strsignal(number);
    return name != nullptr ? std::string(name) : std::to_string(number);
}

} // namespace ringqueue
