#pragma once

#include "ring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ringqueue {

// Marks a design's description for the catalogue of queue-trace's messages
// (po/), which translates it where it is shown; the text itself is English.
constexpr const char* described(const char* english)
{
    return english;
}

// A design of the ring, or this project's queue with one slip, as a program
// picks it by name: the one list of them.
struct Design {
    enum class Kind { Design, Slip };
    std::string_view name; // as queue-trace --design takes it
    Kind kind;
    const char* description; // one line, English; translated() where shown
    // A new ring of this design with `capacity` slots (below 1: without
    // storage); null when there is no memory for it.
    std::unique_ptr<Ring> (*make)(std::int32_t capacity) noexcept;
};

extern const std::array<Design, 10> designs;

// The design named `name`, or null.
const Design* findDesign(std::string_view name) noexcept;

} // namespace ringqueue
