#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ringqueue {

// A program run in a child process of its own, with limits, and what became
// of it: its standard output and standard error, as far as the limits let
// them grow, and how it ended.
struct ChildLimits {
    int cpuSeconds = 60;            // CPU time, for the whole run
    std::size_t memoryBytes = 0;    // address space; 0 for no limit
    std::size_t outputBytes = 0;    // standard output, in all
    int quietMilliseconds = 60000;  // the longest wait for more output
    std::size_t errorBytes = 65536; // standard error, kept; the rest dropped
};

struct ChildResult {
    enum class End { Exited, Signalled, Silent, TooMuchOutput, NotStarted };
    End end = End::NotStarted;
    int status = 0; // the exit status, or the signal's number
    std::string output;
    std::string errors;
};

// Runs `arguments` (the program first, looked up on PATH when it has no
// slash) with `environment` added to this program's, standard input empty.
// A child that writes nothing for `quietMilliseconds`, or more than
// `outputBytes`, is ended, with every process it started.
ChildResult runChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     const ChildLimits& limits);

// The name of signal `number` ("Segmentation fault"), as the system gives it.
std::string signalName(int number);

} // namespace ringqueue
