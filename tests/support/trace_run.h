#pragma once

#include "console_capture.h"
#include "trace_program.h"

#include <sstream>
#include <string>
#include <vector>

// queue-trace run in-process: its status, standard output and the lines of
// standard error that are messages.
struct TraceRun {
    int status;
    std::string out;
    std::string errors;
};

// The lines of standard error that are messages; the prompt, written when
// the test runs on a terminal, is not one.
inline std::string messagesIn(const std::string& errorText)
{
    std::istringstream lines(errorText);
    std::string errors;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("queue-trace: ", 0) == 0) {
            errors += line + '\n';
        }
    }
    return errors;
}

// Runs queue-trace in-process with `arguments` and `input` on standard input.
inline TraceRun runTrace(const std::vector<const char*>& arguments, const std::string& input = std::string())
{
    const ConsoleCapture console(input);
    const int status = ringqueue::runTrace(static_cast<int>(arguments.size()), arguments.data());
    return {status, console.text(), messagesIn(console.errorText())};
}
