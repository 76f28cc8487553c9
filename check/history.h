#pragma once

#include "operation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ringqueue {

// A history: a fresh queue of `capacity` slots, then the operations.
struct History {
    std::int32_t capacity = 1;
    std::vector<Operation> operations;
};

// Every history of exactly `length` operations (put, get, print) on queues
// of 1 to `largest` slots, the smaller queues first, each queue's in the
// order put < get < print; the puts of a history offer 1, 2, 3, ... Every
// shorter history is the start of one of these.
std::vector<History> everyHistory(std::int32_t largest, std::size_t length);

// The same on queues of `smallest` to `largest` slots.
std::vector<History> everyHistory(std::int32_t smallest, std::int32_t largest, std::size_t length);

// `count` histories of `length` operations, the same ones for the same
// `seed` on every platform, on queues of 1 up to `largest` slots, the puts
// offering values from the whole 32-bit range.
std::vector<History> randomHistories(std::uint64_t seed, std::size_t count, std::size_t length, std::int32_t largest);

// The first `length` operations of `history`.
History startOf(const History& history, std::size_t length);

// The history as the harness reads it: the capacity, then the operations in
// queue-trace's words ("3 put 1 get print").
std::string historyLine(const History& history);

// The operations alone, in queue-trace's words, separated by `between`, a
// put's value after `inPut` ("put 1, get" or "put+1,get").
std::string operationsText(const History& history, const char* between, const char* inPut);

} // namespace ringqueue
