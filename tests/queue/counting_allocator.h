#pragma once

#include <cstddef>

// Counters kept by this test program's replacement of the array allocation
// functions. Only the nothrow array form is counted on the way in, because
// that is the form the queue uses; every array release is counted.
struct ArrayAllocationLog {
    std::size_t nothrowRequests;
    std::size_t lastRequestedBytes;
    void* lastObtained;
    std::size_t releases;
    void* lastReleased;
};

ArrayAllocationLog arrayAllocationLog();
