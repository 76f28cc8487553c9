#include "circular_queue.h"

#include "counting_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(CircularQueueAllocation, OneArrayRequestedAtCreationAndReleasedOnceAtDestruction)
{
    const ArrayAllocationLog before = arrayAllocationLog();
    ArrayAllocationLog created{};
    {
        CircularQueue queue(10);
        created = arrayAllocationLog();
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
    EXPECT_GE(created.lastRequestedBytes, 10U * sizeof(std::int32_t));
    EXPECT_EQ(created.releases, before.releases);
    EXPECT_EQ(destroyed.releases - created.releases, 1U);
    EXPECT_EQ(destroyed.lastReleased, created.lastObtained);
    EXPECT_EQ(destroyed.nothrowRequests, created.nothrowRequests);
}

TEST(CircularQueueAllocation, CapacityBelowOneRequestsAndReleasesNothing)
{
    for (const std::int32_t capacity : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(capacity);
        const ArrayAllocationLog before = arrayAllocationLog();
        {
            CircularQueue queue(capacity);
            EXPECT_FALSE(queue.state().hasStorage);
        }
        const ArrayAllocationLog after = arrayAllocationLog();
        EXPECT_EQ(after.nothrowRequests, before.nothrowRequests);
        EXPECT_EQ(after.releases, before.releases);
    }
}

} // namespace
