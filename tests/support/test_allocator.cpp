/*
 * Replaces the global allocation functions with malloc and free, keeping one shared log. Requests
 * pass through obtain, except refused ones, and array releases through release; tests read a copy
 * of the log and compare counts taken before and after.
 */
#include "test_allocator.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
ArrayAllocationLog logged{};
bool requestsFail = false;

void* obtain(std::size_t bytes) noexcept
{
    ++logged.allocations;
    // malloc may answer a size of 0 with null, which would look like a failure, so one byte is
    // requested.
    const std::size_t size = bytes == 0 ? 1 : bytes;
    void* pointer = std::malloc(size);
    if (pointer != nullptr) {
        std::memset(pointer, freshArrayPattern, size);
    }
    return pointer;
}

void release(void* pointer) noexcept
{
    // Deleting null is allowed and releases nothing, so it is not counted.
    if (pointer != nullptr) {
        ++logged.releases;
        logged.lastReleased = pointer;
    }
    std::free(pointer);
}
} // namespace

ArrayAllocationLog arrayAllocationLog()
{
    return logged;
}

ArrayRequestsFail::ArrayRequestsFail()
{
    requestsFail = true;
}

ArrayRequestsFail::~ArrayRequestsFail()
{
    requestsFail = false;
}

void* operator new(std::size_t bytes)
{
    void* pointer = obtain(bytes);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    return pointer;
}

void* operator new(std::size_t bytes, const std::nothrow_t& /*tag*/) noexcept
{
    return obtain(bytes);
}

void operator delete(void* pointer) noexcept
{
    // Scalar releases stay out of the log, though scalar requests are counted.
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t /*bytes*/) noexcept
{
    std::free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t& /*tag*/) noexcept
{
    std::free(pointer);
}

void* operator new[](std::size_t bytes)
{
    void* pointer = obtain(bytes);
    if (pointer == nullptr) {
        throw std::bad_alloc();
    }
    return pointer;
}

void* operator new[](std::size_t bytes, const std::nothrow_t& /*tag*/) noexcept
{
    ++logged.nothrowRequests;
    logged.lastRequestedBytes = bytes;
    // A refused request never reaches obtain, so it is counted here instead.
    if (requestsFail) {
        ++logged.allocations;
    }
    logged.lastObtained = requestsFail ? nullptr : obtain(bytes);
    return logged.lastObtained;
}

void operator delete[](void* pointer) noexcept
{
    release(pointer);
}
void operator delete[](void* pointer, std::size_t /*bytes*/) noexcept
{
    release(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t& /*tag*/) noexcept
{
    release(pointer);
}
