#include <cstddef>
#include <new>

// For a test-only build of the program: the nothrow array allocation function
// never obtains memory, as if the allocator had none left, so the queue is
// created without storage.
void* operator new[](std::size_t /*bytes*/, const std::nothrow_t& /*tag*/) noexcept
{
    return nullptr;
}
