/*
 * Checks how the queue uses the heap by comparing snapshots of the array allocation counters taken
 * before, during and after a queue's life. The inner blocks in the tests end that life at a known
 * point, so the destructor has run before the last snapshot. The counters are shared by the whole
 * program, so the tests compare differences and not totals.
 */
#include "circular_queue.h"

#include "console_capture.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using ringqueue::CircularQueue;

TEST(CircularQueueAllocation, OneArrayOfExactlyCapacityRequestedAtCreationAndReleasedOnceAtDestruction)
{
    const ArrayAllocationLog before = arrayAllocationLog();
    ArrayAllocationLog created{};
    {
        CircularQueue queue(10);
        created = arrayAllocationLog();
        // Without storage the put and get below would be refused and would prove nothing about
        // allocation.
        ASSERT_TRUE(queue.state().hasStorage);
        // Operations work inside the array; they request and release nothing.
        std::int32_t value = 0;
        ASSERT_TRUE(queue.put(1));
        ASSERT_TRUE(queue.get(value));
        const ArrayAllocationLog used = arrayAllocationLog();
        EXPECT_EQ(used.nothrowRequests, created.nothrowRequests);
        EXPECT_EQ(used.releases, created.releases);
    }
    const ArrayAllocationLog destroyed = arrayAllocationLog();

    EXPECT_EQ(created.nothrowRequests - before.nothrowRequests, 1U);
    // For ten elements that is 40 bytes, with no spare slot to tell full from empty.
    EXPECT_EQ(created.lastRequestedBytes, 10U * sizeof(std::int32_t));
    EXPECT_EQ(created.releases, before.releases);
    EXPECT_EQ(destroyed.releases - created.releases, 1U);
    // The block given back must be the very one obtained, not merely one release of some array.
    EXPECT_EQ(destroyed.lastReleased, created.lastObtained);
    EXPECT_EQ(destroyed.nothrowRequests, created.nothrowRequests);
}

TEST(CircularQueueAllocation, CapacityBelowOneRequestsAndReleasesNothing)
{
    // The last value is the smallest 32-bit integer. It is written as a subtraction because
    // 2147483648 does not fit an int, and the list needs one element type.
    for (const std::int32_t capacity : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(capacity);
        const ArrayAllocationLog before = arrayAllocationLog();
        {
            const CircularQueue queue(capacity);
            EXPECT_FALSE(queue.state().hasStorage);
        }
        const ArrayAllocationLog after = arrayAllocationLog();
        EXPECT_EQ(after.nothrowRequests, before.nothrowRequests);
        EXPECT_EQ(after.releases, before.releases);
    }
}

// The allocator answers with null: the queue is without storage, records no
// capacity, refuses everything, reports nothing and releases nothing.
TEST(CircularQueueAllocation, RefusedRequestLeavesTheQueueWithoutStorage)
{
    const ArrayAllocationLog before = arrayAllocationLog();
    {
        // Must be declared before the queue, whose constructor makes the request.
        const ArrayRequestsFail failing;
        CircularQueue queue(10);
        // Shows that the request was really made and refused, unlike a capacity below one, which
        // asks for nothing.
        ASSERT_EQ(arrayAllocationLog().nothrowRequests - before.nothrowRequests, 1U);
        // The second round sees the state after the refused operations of the first, so a refusal
        // that changed a field would show.
        for (int round = 0; round < 2; ++round) {
            const CircularQueue::State state = queue.state();
            EXPECT_FALSE(state.hasStorage);
            EXPECT_EQ(state.capacity, -1);
            EXPECT_EQ(state.first, -1);
            EXPECT_EQ(state.last, -1);
            EXPECT_EQ(state.count, 0);
            std::int32_t value = 7;
            EXPECT_FALSE(queue.put(1));
            EXPECT_FALSE(queue.get(value));
            EXPECT_EQ(value, 7);
            const ConsoleCapture console;
            queue.print();
            EXPECT_EQ(console.text(), "");
        }
    }
    EXPECT_EQ(arrayAllocationLog().releases, before.releases);
}

} // namespace
