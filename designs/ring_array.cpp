/*
 * Obtains a ring design's array once and releases it at destruction.
 */
#include "ring_array.h"

#include <cstddef>
#include <new>

namespace ringqueue {

RingArray::RingArray(std::int32_t requestedCapacity) noexcept
{
    if (requestedCapacity < 1) {
        return;
    }
    values = new (std::nothrow) std::int32_t[static_cast<std::size_t>(requestedCapacity)]();
    // Set only on success, so a null array keeps slotCount at -1.
    if (values != nullptr) {
        slotCount = requestedCapacity;
    }
}

RingArray::~RingArray()
{
    delete[] values;
}

} // namespace ringqueue
