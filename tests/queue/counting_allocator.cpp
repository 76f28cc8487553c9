#include "counting_allocator.h"

#include <cstdlib>
#include <new>

// Replacements of the global array allocation functions for this test program
// only. They forward to malloc and free and count what passes through.

namespace {
ArrayAllocationLog logged{};

void* obtain(std::size_t bytes) noexcept
{
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void release(void* pointer) noexcept
{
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
    logged.lastObtained = obtain(bytes);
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
