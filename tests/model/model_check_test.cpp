#include "queue_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

namespace {

using Operation = QueueModelCheck::Operation;
constexpr std::array<Operation, 3> operations = {Operation::Put, Operation::Get, Operation::Print};

// Replays one history from a fresh queue; true when queue and reference
// agreed after every step. Every prefix of the history is checked on the way.
bool replayAgrees(std::int32_t capacity, const std::vector<Operation>& history)
{
    QueueModelCheck check(capacity);
    for (const Operation operation : history) {
        const Mismatch mismatch = check.apply(operation);
        if (mismatch) {
            ADD_FAILURE() << "capacity " << capacity << ", after " << check.history() << ": " << *mismatch;
            return false;
        }
    }
    return true;
}

// Every history of exactly `length` operations, and with them every shorter
// one as a prefix, for capacities 1 to 4; the trace's rows too. History number n is n written in
// base 3, one digit per operation.
TEST(QueueModelCheck, EveryShortHistoryAgreesWithTheReference)
{
    constexpr std::size_t length = 10;
    std::size_t histories = 1;
    for (std::size_t index = 0; index < length; ++index) {
        histories *= operations.size();
    }
    for (std::int32_t capacity = 1; capacity <= 4; ++capacity) {
        std::vector<Operation> history(length);
        for (std::size_t number = 0; number < histories; ++number) {
            std::size_t digits = number;
            for (Operation& operation : history) {
                operation = operations[digits % operations.size()];
                digits /= operations.size();
            }
            if (!replayAgrees(capacity, history)) {
                return;
            }
        }
    }
}

// Long random histories for larger rings, the trace's rows compared too.
// The seed is fixed and printed, so a failure can be replayed.
TEST(QueueModelCheck, LongRandomHistoriesAgreeWithTheReference)
{
    constexpr std::uint32_t seed = 20261222;
    std::cout << "random histories seeded with " << seed << '\n';
    std::mt19937 generator(seed);
    // Puts and gets are weighted per history, so some histories stay near
    // empty, some near full, and some cross between the two.
    for (std::int32_t capacity = 1; capacity <= 64; ++capacity) {
        for (int round = 0; round < 8; ++round) {
            std::uniform_int_distribution<int> bias(1, 9);
            const int putWeight = bias(generator);
            std::discrete_distribution<std::size_t> pick({double(putWeight), double(10 - putWeight), 0.5});
            std::vector<Operation> history(4000);
            std::generate(history.begin(), history.end(), [&] { return operations[pick(generator)]; });
            ASSERT_TRUE(replayAgrees(capacity, history)) << "seed " << seed << ", round " << round;
        }
    }
}

} // namespace
