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
        const std::string difference = check.apply(operation);
        if (!difference.empty()) {
            ADD_FAILURE() << "capacity " << capacity << ", after " << check.history() << ": " << difference;
            return false;
        }
    }
    return true;
}

// Every history of exactly `length` operations, and with them every shorter
// one as a prefix, for capacities 1 to 4.
TEST(QueueModelCheck, EveryShortHistoryAgreesWithTheReference)
{
    constexpr std::size_t length = 10;
    for (std::int32_t capacity = 1; capacity <= 4; ++capacity) {
        std::vector<std::size_t> digits(length, 0);
        std::vector<Operation> history(length);
        bool more = true;
        while (more) {
            for (std::size_t index = 0; index < length; ++index) {
                history[index] = operations[digits[index]];
            }
            if (!replayAgrees(capacity, history)) {
                return;
            }
            // Next history in base-3 counting order.
            more = false;
            for (std::size_t index = 0; index < length && !more; ++index) {
                digits[index] = (digits[index] + 1) % operations.size();
                more = digits[index] != 0;
            }
        }
    }
}

// Long random histories for larger rings. The seed is fixed and printed, so
// a failure can be replayed.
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
