#pragma once

#include <cstdint>
#include <string_view>

namespace ringqueue {

// One operation on a queue, as a learner writes it: `put N`, `get`, `print`.
struct Operation {
    enum class Kind { Put, Get, Print };
    Kind kind = Kind::Get;
    std::int32_t value = 0; // the value offered by Put
};

// The word that names each kind of operation: the one list that queue-trace's
// parser, its rows and the page take them from.
constexpr std::string_view operationWord(Operation::Kind kind)
{
    switch (kind) {
    case Operation::Kind::Put:
        return "put";
    case Operation::Kind::Get:
        return "get";
    case Operation::Kind::Print:
        return "print";
    }
    return "";
}

} // namespace ringqueue
