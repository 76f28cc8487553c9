/*
 * Answers which slot is newest, and lists the queue's three fields by name, from the snapshot that
 * state() returns.
 */
#include "count_design.h"

namespace ringqueue {

std::int32_t newestSlot(const CircularQueue& queue) noexcept
{
    return queue.state().last;
}

RingFields fieldsOf(const CircularQueue::State& state) noexcept
{
    return {{{{"first", state.first}, {"last", state.last}, {"count", state.count}}}, 3};
}

RingFields fieldsOf(const CircularQueue& queue) noexcept
{
    return fieldsOf(queue.state());
}

} // namespace ringqueue
