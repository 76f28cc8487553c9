#pragma once

#include <cstdint>

namespace ringqueue {

// The size of the demonstration's script: a queue of this many slots, and
// one attempt more than fits, so that the last insertion and the last
// removal are refused. Insertions offer the values 0, 1, ...
constexpr std::int32_t demonstrationCapacity = 10;
constexpr std::int32_t demonstrationAttempts = demonstrationCapacity + 1;

} // namespace ringqueue
