#pragma once

// Whether a test of this program has called into the page's engine yet.
// Cross-built, CTest runs all the tests of a program in one process, where
// only the first test to call sees the engine before any call; every test
// that calls it says so here, so that the one that needs that can tell.
namespace engine_calls {

inline bool engineCalled = false;

} // namespace engine_calls
