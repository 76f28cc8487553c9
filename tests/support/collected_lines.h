#pragma once

#include "line_sink.h"

#include <string>
#include <string_view>

// A sink that keeps every line handed to it, each ended with a newline, so
// that tests compare it with text as the console would show it.
class CollectedLines final : public ringqueue::LineSink {
public:
    void line(std::string_view written) override
    {
        text.append(written);
        text += '\n';
    }
    std::string text;
};
