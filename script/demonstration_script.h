#pragma once

#include "operation.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace ringqueue {

// The demonstration's script, which queue-demo reports in Czech and
// queue-trace shows as rows: a queue of ten is reported empty, offered the
// values 0 to 10 (one more than fits, so the last is refused), reported and
// listed, and emptied with eleven gets (so the last is refused).
constexpr std::int32_t demonstrationCapacity = 10;
constexpr std::int32_t demonstrationAttempts = demonstrationCapacity + 1;

// print, the puts, print, the gets.
constexpr std::size_t demonstrationLength = 2 + 2 * static_cast<std::size_t>(demonstrationAttempts);

constexpr std::array<Operation, demonstrationLength> makeDemonstrationScript()
{
    std::array<Operation, demonstrationLength> script{};
    std::size_t step = 0;
    script[step++] = {Operation::Kind::Print, 0};
    for (std::int32_t value = 0; value < demonstrationAttempts; ++value) {
        script[step++] = {Operation::Kind::Put, value};
    }
    script[step++] = {Operation::Kind::Print, 0};
    for (std::int32_t attempt = 0; attempt < demonstrationAttempts; ++attempt) {
        script[step++] = {Operation::Kind::Get, 0};
    }
    return script;
}

constexpr std::array<Operation, demonstrationLength> demonstrationScript = makeDemonstrationScript();

} // namespace ringqueue
