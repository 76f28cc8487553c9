#pragma once

#include "compare.h"
#include "history.h"
#include "run_harness.h"
#include "trace_row.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace ringqueue {

// What a check covers: every history of `length` operations on queues of 1
// to `largest` slots (and so every shorter one), then `randomCount` random
// histories of `randomLength` operations on queues of up to `randomLargest`.
struct Scope {
    std::int32_t largest = 4;
    std::size_t length = 8;
    std::uint64_t seed = 1;
    std::size_t randomCount = 64;
    std::size_t randomLength = 1000;
    std::int32_t randomLargest = largestCapacity;
    // A random history's finding is looked for again in every history of up
    // to this many operations: a fault's on every capacity up to
    // randomLargest, a difference's on the capacity it was found on.
    std::size_t narrowedLength = 6;
};

// A history that shows something, cut after the step that shows it, and
// what it shows, in one sentence.
struct Finding {
    History story;
    std::string sentence;
    bool layoutOnly = false;
    bool fromRandom = false; // found by a random history, not the small scope
    bool narrowed = false;   // the shortest on the capacity of a random history's finding
};

struct Verdict {
    std::array<std::optional<Finding>, propertyCount> differences;
    std::optional<Finding> fault;
    Fault::Kind faultKind = Fault::Kind::Crash;
    std::string faultReport; // a sanitizer's first lines
    std::size_t exhaustiveHistories = 0;
    std::size_t randomHistories = 0;
    bool randomRan = false;

    [[nodiscard]] bool agrees() const;
    // The finding to show: a fault, else the shortest difference of
    // behaviour, else one of layout.
    [[nodiscard]] const Finding* shown() const;
};

// Checks the learner's queue, which `setup` runs, against this project's
// over `scope`.
Verdict checkQueue(const HarnessSetup& setup, const Scope& scope);

// The history with a print before its first operation and after every one,
// so that the learner's print shows its ring after each step.
History probed(const History& story);

} // namespace ringqueue
