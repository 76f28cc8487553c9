#pragma once

#include "engine.h"
#include "json_value.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine_calls {

// Whether a test of this program has called into the page's engine yet.
// Cross-built, CTest runs all the tests of a program in one process, where
// only the first test to call sees the engine before any call; every call
// made through answerOf says so here, so that the one that needs that can
// tell.
inline bool engineCalled = false;

} // namespace engine_calls

// An answer as a value. One that is not JSON throws, which fails the test
// with the answer's start as the reason.
inline JsonValue answerOf(const char* answer)
{
    engine_calls::engineCalled = true;
    std::optional<JsonValue> value = parseJson(answer);
    if (!value) {
        throw std::runtime_error("the answer is not JSON: " + std::string(answer).substr(0, 300));
    }
    return std::move(*value);
}

// The page's address opened, its fragment without the #.
inline JsonValue openFragment(std::string_view fragment)
{
    return answerOf(queueOpenLink(fragment.data(), fragment.size()));
}
