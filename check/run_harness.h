#pragma once

#include "history.h"
#include "observation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ringqueue {

// A fault of the learner's code, rather than a difference of behaviour.
struct Fault {
    enum class Kind { Crash, Sanitizer, EndlessLoop, Exception, Leak, TooMuchOutput };
    Kind kind = Kind::Crash;
    std::size_t history = 0; // the history it happened in, of those run
    std::string what;        // the signal, the sanitizer's report, the exception's what()...
    std::string report;      // the sanitizer's first lines
    std::int64_t leakedBlocks = 0;
    std::int64_t leakedBytes = 0;
    std::int64_t outputLimit = 0; // the limit that too much output passed
};

// What the harness did with a list of histories.
struct HarnessRun {
    Observations observations;
    std::optional<Fault> fault;
};

// How the harness is run.
struct HarnessSetup {
    std::string program;
    std::string folder;             // where the histories' file is written
    bool sanitized = false;         // the sanitizers need the address space unlimited
    int historyMilliseconds = 1000; // the longest a history may run
};

// Runs `histories` on the learner's queue. With `flushEach` the harness
// reports every step at once, so that a fault shows the step it came in.
HarnessRun runHarness(const HarnessSetup& setup, const std::vector<History>& histories, bool flushEach);

// The limits the harness runs under: what one history may write through
// std::cout, and what the whole run may write on standard output.
constexpr std::size_t historyOutputLimit = 1U << 20U;
constexpr std::size_t harnessOutputLimit = 64U << 20U;
constexpr std::size_t harnessMemoryLimit = 1U << 30U;

} // namespace ringqueue
