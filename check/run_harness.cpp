/*
 * Runs the harness program over a list of histories in a child process and turns what comes back
 * into observations and at most one fault. The histories go to the child through a file, and its
 * output is parsed into observations before the fault is looked for. What the observations record
 * about a history counts first; how the child ended is asked only when they name no fault. The
 * text helpers cut a sanitizer's finding out of the child's error text.
 */
#include "run_harness.h"

#include "child_process.h"

#include <csignal>
#include <fstream>

namespace ringqueue {

namespace {

// The sanitizers' exit statuses, set so that they cannot be mistaken for
// anything the queue's code returns.
constexpr int addressSanitizerStatus = 86;
constexpr int undefinedSanitizerStatus = 87;

const std::vector<std::string>& sanitizerSettings()
{
    // The exit codes 86 and 87 repeat the two constants above as text, so they change together;
    // otherwise faultOf would take a sanitizer's stop for an ordinary exit status. Leak detection
    // is off here: leaks reach faultOf through the observations.
    static const std::vector<std::string> settings{
        "ASAN_OPTIONS=detect_leaks=0:exitcode=86:allocator_may_return_null=1:hard_rss_limit_mb=1024:"
        "print_summary=1:color=never",
        "UBSAN_OPTIONS=exitcode=87:print_stacktrace=1:color=never",
    };
    return settings;
}

// The line of `errors` that holds `marker`, from the marker on.
std::string lineWith(const std::string& errors, const std::string& marker)
{
    const std::size_t at = errors.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t end = errors.find('\n', at);
    // The marker itself is left out: found at 10, with 18 characters and the line's end at 40, it
    // leaves the 12 characters from 28 on. A last line without a newline runs to the end of the
    // text.
    return errors.substr(at + marker.size(), end == std::string::npos ? std::string::npos : end - at - marker.size());
}

// The first lines of a sanitizer's report: what it found, and where.
std::string reportOf(const std::string& errors)
{
    std::size_t start = errors.find("==ERROR");
    if (start == std::string::npos) {
        start = errors.find("runtime error");
        // The marker stands in mid-line, so the cut goes back to the line's start. On the first
        // line rfind gives npos, and npos + 1 wraps to 0. With neither marker the report begins at
        // the top.
        start = start == std::string::npos ? 0 : errors.rfind('\n', start) + 1;
    }
    std::size_t end = start;
    // Each pass moves `end` to the next newline, so at most eight lines are kept; a shorter text
    // ends the loop at npos and is taken whole.
    for (int line = 0; line < 8 && end != std::string::npos; ++line) {
        end = errors.find('\n', end + 1);
    }
    return errors.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Counts the unbroken run of destroyed histories from the start, which is also the index of the
// one under way: with 0, 1 and 2 destroyed and 3 not, it gives 3.
std::size_t completedHistories(const Observations& seen)
{
    std::size_t completed = 0;
    while (completed < seen.histories.size() && seen.histories[completed].destroyed) {
        ++completed;
    }
    return completed;
}

std::optional<Fault> faultOf(const ChildResult& result, const Observations& seen)
{
    Fault fault;
    fault.history = completedHistories(seen);
    // The earliest flagged history wins, and within one history an exception goes before too much
    // output, and that before a leak. Each sets its own index over the count of completed
    // histories.
    for (std::size_t index = 0; index < seen.histories.size(); ++index) {
        const Observed& history = seen.histories[index];
        if (history.threw) {
            fault.kind = Fault::Kind::Exception;
            fault.history = index;
            fault.what = history.exception;
            return fault;
        }
        if (history.wroteTooMuch) {
            fault.kind = Fault::Kind::TooMuchOutput;
            fault.history = index;
            fault.outputLimit = static_cast<std::int64_t>(historyOutputLimit);
            return fault;
        }
        if (history.leaked) {
            fault.kind = Fault::Kind::Leak;
            fault.history = index;
            fault.leakedBlocks = history.leakedBlocks;
            fault.leakedBytes = history.leakedBytes;
            return fault;
        }
    }
    switch (result.end) {
    case ChildResult::End::Exited:
        // Status 0 alone is not enough: a child that exits before its observations are finished is
        // reported as "exit status 0", with the kind left at Crash.
        if (result.status == 0 && seen.finished) {
            return std::nullopt;
        }
        if (result.status == addressSanitizerStatus || result.status == undefinedSanitizerStatus) {
            fault.report = reportOf(result.errors);
            const std::string address = lineWith(result.errors, "AddressSanitizer: ");
            fault.what = address.empty() ? lineWith(result.errors, "runtime error: ") : address;
            // rfind from position 0 tests only the beginning: "SEGV on unknown address" becomes a
            // Crash, "heap-use-after-free" stays a Sanitizer fault.
            fault.kind = address.rfind("SEGV", 0) == 0 ? Fault::Kind::Crash : Fault::Kind::Sanitizer;
            return fault;
        }
        fault.what = "exit status " + std::to_string(result.status);
        return fault;
    case ChildResult::End::Signalled:
        // SIGXCPU says that the CPU time ran out, so it counts as a loop, not a crash.
        fault.kind = result.status == SIGXCPU ? Fault::Kind::EndlessLoop : Fault::Kind::Crash;
        fault.what = signalName(result.status);
        return fault;
    case ChildResult::End::Silent:
        fault.kind = Fault::Kind::EndlessLoop;
        return fault;
    case ChildResult::End::TooMuchOutput:
        fault.kind = Fault::Kind::TooMuchOutput;
        fault.outputLimit = static_cast<std::int64_t>(harnessOutputLimit);
        return fault;
    case ChildResult::End::NotStarted:
        break;
    }
    fault.what = "not started";
    return fault;
}

} // namespace

HarnessRun runHarness(const HarnessSetup& setup, const std::vector<History>& histories, bool flushEach)
{
    const std::string path = setup.folder + "/histories";
    {
        // The stream lives only in this block, so the file is flushed and closed before the child
        // starts.
        std::ofstream file(path);
        for (const History& history : histories) {
            file << historyLine(history) << '\n';
        }
    }
    ChildLimits limits;
    limits.cpuSeconds = 60;
    limits.outputBytes = harnessOutputLimit;
    // A sanitized run gets 0 here and has its ceiling from hard_rss_limit_mb=1024 instead, the
    // same 1 GiB as harnessMemoryLimit.
    limits.memoryBytes = setup.sanitized ? 0 : harnessMemoryLimit;
    limits.quietMilliseconds = setup.historyMilliseconds;
    std::vector<std::string> command{setup.program, path, std::to_string(historyOutputLimit)};
    if (flushEach) {
        command.emplace_back("each");
    }
    const ChildResult result = runChild(command, sanitizerSettings(), limits);
    HarnessRun run;
    run.observations = readObservations(result.output);
    run.fault = faultOf(result, run.observations);
    return run;
}

} // namespace ringqueue
