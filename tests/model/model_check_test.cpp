#include "queue_model.h"

#include "every_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <random>
#include <vector>

namespace {

using Operation = QueueModelCheck::Operation;
constexpr std::array<Operation, 3> operations = {Operation::Put, Operation::Get, Operation::Print};

// Replays one history from a fresh queue; true when queue and reference
// agreed after every step. Every prefix of the history is checked on the way;
// the queue rebuilt from the row after every rebuildEvery-th step of it.
bool replayAgrees(std::int32_t capacity, const std::vector<Operation>& history, std::size_t rebuildEvery = 1)
{
    QueueModelCheck check(capacity, rebuildEvery);
    for (const Operation operation : history) {
        const Mismatch mismatch = check.apply(operation);
        if (mismatch) {
            ADD_FAILURE() << "capacity " << capacity << ", after " << check.history() << ": " << *mismatch;
            return false;
        }
    }
    return true;
}

// Every history of ten operations, and with them every shorter one as a
// prefix, for capacities 1 to 4; the trace's rows too.
TEST(QueueModelCheck, EveryShortHistoryAgreesWithTheReference)
{
    for (std::int32_t capacity = 1; capacity <= 4; ++capacity) {
        if (!everyHistory(operations, 10, [capacity](const std::vector<Operation>& history) {
                return replayAgrees(capacity, history);
            })) {
            return;
        }
    }
}

// The long histories check the queue rebuilt from the row on a sample of
// steps, and everything else (results, values, state, each operation's rule
// and slot, every slot of every row, the report) after every step. A rebuild
// makes up to four rows a slot, some 4 x capacity^2 slot reads against about
// 2 x capacity for the rest of a step: after every step it made this test
// twenty times slower. A stride of capacity^2 / 16 spends about as much on it
// at each capacity (every step up to 5, every 16th at 16), capped at 64 so
// that the largest rings still rebuild 63 times a history.
std::size_t rebuildStride(std::int32_t capacity)
{
    const auto squared = static_cast<std::size_t>(capacity) * static_cast<std::size_t>(capacity);
    return std::clamp<std::size_t>(squared / 16, 1, 64);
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
            ASSERT_TRUE(replayAgrees(capacity, history, rebuildStride(capacity)))
                << "seed " << seed << ", round " << round;
        }
    }
}

} // namespace
