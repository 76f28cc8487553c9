#pragma once

#include "names.h"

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
constexpr Names<Operation::Kind, 3> operationWords = {{
    {Operation::Kind::Put, "put"},
    {Operation::Kind::Get, "get"},
    {Operation::Kind::Print, "print"},
}};
static_assert(namesInOrder(operationWords, Operation::Kind::Put, Operation::Kind::Print));

constexpr std::string_view operationWord(Operation::Kind kind)
{
    return nameOf(operationWords, kind);
}

} // namespace ringqueue
