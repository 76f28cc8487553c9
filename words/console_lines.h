#pragma once

#include "line_sink.h"

#include <iostream>

namespace ringqueue {

// Writes every line to standard output, then a newline, then a flush, so
// that each line reaches the operating system as soon as it is complete. The
// newline goes through the stream's text mode, which turns it into the
// platform's line end; no carriage return is ever written here. Stream
// errors are deliberately not inspected.
class ConsoleLines final : public LineSink {
public:
    void line(std::string_view text) override
    {
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cout.put('\n');
        std::cout.flush();
    }
};

} // namespace ringqueue
