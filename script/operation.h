#pragma once

#include <cstdint>

namespace ringqueue {

// One operation on a queue, as a learner writes it: `put N`, `get`, `print`.
struct Operation {
    enum class Kind { Put, Get, Print };
    Kind kind = Kind::Get;
    std::int32_t value = 0; // the value offered by Put
};

} // namespace ringqueue
