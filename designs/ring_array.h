#pragma once

#include <cstdint>

namespace ringqueue {

// The fixed array that a design of the ring keeps its elements in, obtained
// once as the design is made and given back as it ends, the way
// CircularQueue obtains its own: without exceptions (an allocator that has
// no memory answers null, and the design then has no storage), and zeroed,
// so that a slot never written lists as 0. A capacity below 1 gets no array.
class RingArray {
public:
    explicit RingArray(std::int32_t requestedCapacity) noexcept;
    ~RingArray();

    RingArray(const RingArray&) = delete;
    RingArray& operator=(const RingArray&) = delete;
    RingArray(RingArray&&) = delete;
    RingArray& operator=(RingArray&&) = delete;

    [[nodiscard]] bool hasStorage() const noexcept { return values != nullptr; }
    // The number of slots; -1 without storage, as CircularQueue's capacity.
    [[nodiscard]] std::int32_t capacity() const noexcept { return slotCount; }

    // Slot `slot`, which lies in 0 to capacity() - 1: the designs test that
    // before they index.
    std::int32_t& operator[](std::int32_t slot) noexcept { return values[slot]; }
    [[nodiscard]] std::int32_t operator[](std::int32_t slot) const noexcept { return values[slot]; }

    // The slots in storage order, read-only, or null without storage.
    [[nodiscard]] const std::int32_t* data() const noexcept { return values; }

private:
    std::int32_t* values = nullptr;
    std::int32_t slotCount = -1;
};

} // namespace ringqueue
