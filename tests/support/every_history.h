#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Hands `visit` every history of exactly `length` operations drawn from
// `operations`, and with them every shorter one as a prefix: history number
// n is n written in base N, one digit per operation. Stops, and returns
// false, at the first history that `visit` returns false for.
template <typename Operation, std::size_t N, typename Visit>
bool everyHistory(const std::array<Operation, N>& operations, std::size_t length, Visit visit)
{
    std::size_t histories = 1;
    for (std::size_t index = 0; index < length; ++index) {
        histories *= N;
    }
    std::vector<Operation> history(length);
    for (std::size_t number = 0; number < histories; ++number) {
        std::size_t digits = number;
        for (Operation& operation : history) {
            operation = operations[digits % N];
            digits /= N;
        }
        if (!visit(history)) {
            return false;
        }
    }
    return true;
}
