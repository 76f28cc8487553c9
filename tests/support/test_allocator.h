#pragma once

#include <cstddef>

// The test programs' replacement of the global allocation functions. It
// counts what passes through, fills every array it hands out with
// `freshArrayPattern` (so that a slot the queue forgets to initialise never
// reads as 0 by luck), and refuses nothrow requests on demand.

// The nothrow array form is counted on its own, because that is the form
// the queue uses; `allocations` counts every request of every form, scalar
// ones included; every array release is counted.
struct ArrayAllocationLog {
    std::size_t allocations;
    std::size_t nothrowRequests;
    std::size_t lastRequestedBytes;
    void* lastObtained;
    std::size_t releases;
    void* lastReleased;
};

ArrayAllocationLog arrayAllocationLog();

// The byte that fills every newly obtained array.
constexpr unsigned char freshArrayPattern = 0xA5;

// While an object of this type lives, every nothrow array request is
// answered with null, as when the allocator has no memory left.
class ArrayRequestsFail {
public:
    ArrayRequestsFail();
    ~ArrayRequestsFail();
    ArrayRequestsFail(const ArrayRequestsFail&) = delete;
    ArrayRequestsFail& operator=(const ArrayRequestsFail&) = delete;
};
