#pragma once

#include <cstddef>

namespace ringqueue {

// The most operations a session keeps. A lesson takes tens of steps; this
// leaves room for long generated scenarios, and the steps' fixed array (a
// row holds up to 64 slots) stays about 11 MB.
constexpr std::size_t historyLimit = 20000;

} // namespace ringqueue
