#pragma once

#include "operation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ringqueue {

// What one operation of the learner's queue did, as the harness reported it,
// with what the queue wrote on standard output meanwhile.
struct ObservedStep {
    Operation::Kind kind = Operation::Kind::Get;
    bool done = false;
    std::int32_t value = 0;
    std::string output;
};

// One history on the learner's queue, as far as it went.
struct Observed {
    bool made = false;      // its constructor returned
    bool destroyed = false; // its destructor returned
    std::vector<ObservedStep> steps;
    bool leaked = false;
    std::int64_t leakedBlocks = 0;
    std::int64_t leakedBytes = 0;
    bool threw = false;
    bool wroteTooMuch = false; // more than the limit on standard output
    std::string exception;     // what() of the exception, if it had one
};

// Every history the harness's output `text` begins, in order; the last may
// be cut short. `finished` tells whether the harness said it ran them all.
struct Observations {
    std::vector<Observed> histories;
    bool finished = false;
};
Observations readObservations(std::string_view text);

} // namespace ringqueue
