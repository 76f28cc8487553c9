#pragma once

#include <algorithm>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

// The offsets just past each newline in `text`.
inline std::vector<std::size_t> lineEnds(const std::string& text)
{
    std::vector<std::size_t> ends;
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (text[position] == '\n') {
            ends.push_back(position + 1);
        }
    }
    return ends;
}

// A stream buffer that keeps everything written to it and remembers how much
// had been written at each flush, so tests can tell whether every line was
// flushed as soon as it was complete.
class RecordingBuffer : public std::stringbuf {
public:
    const std::vector<std::size_t>& flushPoints() const { return flushes; }
    void reset()
    {
        str(std::string());
        flushes.clear();
    }

protected:
    int sync() override
    {
        flushes.push_back(str().size());
        return 0;
    }

private:
    std::vector<std::size_t> flushes;
};

// Points std::cout at a recording buffer, std::cerr at a buffer of its own
// and std::cin at the given input for the lifetime of the object.
class ConsoleCapture {
public:
    explicit ConsoleCapture(const std::string& input = std::string())
        : in(input), oldOut(std::cout.rdbuf(&out)), oldErr(std::cerr.rdbuf(err.rdbuf())),
          oldIn(std::cin.rdbuf(in.rdbuf()))
    {
    }
    ~ConsoleCapture()
    {
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        std::cin.rdbuf(oldIn);
        std::cout.clear();
        std::cerr.clear();
        std::cin.clear();
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string text() const { return out.str(); }
    std::string errorText() const { return err.str(); }
    // What was written since the last call (or since the start), leaving
    // the capture empty.
    std::string takeText()
    {
        std::string written = out.str();
        out.reset();
        return written;
    }
    // The line ends written so far that no flush followed at once: empty
    // when every console line reached the operating system as soon as it was
    // complete. Flushes elsewhere (an empty one, or one by a read of standard
    // input) are allowed.
    std::vector<std::size_t> unflushedLineEnds() const
    {
        const std::vector<std::size_t>& flushes = out.flushPoints();
        std::vector<std::size_t> missing;
        for (const std::size_t end : lineEnds(out.str())) {
            if (std::find(flushes.begin(), flushes.end(), end) == flushes.end()) {
                missing.push_back(end);
            }
        }
        return missing;
    }
    // What standard input still holds after the code under test has read.
    std::string unreadInput()
    {
        in.clear();
        const auto position = in.tellg();
        return position < 0 ? std::string() : in.str().substr(static_cast<std::size_t>(position));
    }

private:
    RecordingBuffer out;
    std::ostringstream err;
    std::istringstream in;
    std::streambuf* oldOut;
    std::streambuf* oldErr;
    std::streambuf* oldIn;
};
