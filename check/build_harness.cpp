/*
 * Turns a learner's queue into a runnable harness. The harness source is written into the given
 * folder and compiled together with the submission, first with sanitizers. If that fails without
 * an error located in a source, it is compiled once more without them. The text of the last
 * compilation then decides what is reported: a program path, a compiler that could not be run, or
 * the first messages and the interface member they name.
 */
#include "build_harness.h"

#include "child_process.h"
#include "harness_source.h"

#include <cstdlib>
#include <fstream>
#include <regex>

#ifndef QUEUE_CHECK_COMPILER
#error "QUEUE_CHECK_COMPILER must name the compiler the harness is built with"
#endif

namespace ringqueue {

namespace {

constexpr std::size_t shownMessageLines = 12;

std::string compilerName()
{
    const char* named = std::getenv("CXX");
    return named != nullptr && *named != '\0' ? std::string(named) : std::string(QUEUE_CHECK_COMPILER);
}

std::string folderOf(const std::string& path)
{
    // "lib/queue.h" gives "lib", "queue.h" gives ".", and "/queue.h" gives "/", since cutting at
    // slash 0 would leave an empty folder name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::vector<std::string> commandFor(const Submission& submission, const std::string& folder, bool sanitized)
{
    std::vector<std::string> command{compilerName(), "-std=c++17", "-g", "-O1", "-fno-omit-frame-pointer"};
    if (sanitized) {
        command.insert(command.end(), {"-fsanitize=address,undefined", "-fno-sanitize-recover=all"});
    }
    // The header is included ahead of the harness text. Its own folder comes before the learner's
    // folders, so it wins when two hold a file of the same name.
    command.insert(command.end(), {"-include", submission.header, "-I", folderOf(submission.header)});
    for (const std::string& include : submission.includeFolders) {
        command.insert(command.end(), {"-I", include});
    }
    command.push_back(folder + "/harness.cpp");
    command.insert(command.end(), submission.sources.begin(), submission.sources.end());
    command.insert(command.end(), {"-o", folder + "/harness"});
    return command;
}

// The compiler's messages from the first error on, a few lines of them.
std::string firstMessagesOf(const std::string& messages)
{
    // Backs up from the word to the start of its line. With no "error" at all, or with one on the
    // first line, the excerpt starts at 0.
    std::size_t start = messages.find("error");
    start = start == std::string::npos ? 0 : messages.rfind('\n', start);
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t end = start;
    for (std::size_t line = 0; line < shownMessageLines && end < messages.size(); ++line) {
        end = messages.find('\n', end);
        end = end == std::string::npos ? messages.size() : end + 1;
    }
    return messages.substr(start, end - start);
}

// An error the compiler found in a source, as opposed to one of linking
// (a sanitizer's missing runtime).
bool hasSourceError(const std::string& messages)
{
    static const std::regex sourceError(":[0-9]+:[0-9]+: (fatal )?error:");
    return std::regex_search(messages, sourceError);
}

std::string missingMemberOf(const std::string& messages)
{
    static const std::regex interface("queue-check-interface:([a-z]+)");
    std::smatch found;
    return std::regex_search(messages, found, interface) ? found[1].str() : std::string();
}

ChildResult compile(const Submission& submission, const std::string& folder, bool sanitized)
{
    ChildLimits limits;
    limits.cpuSeconds = 120;
    limits.quietMilliseconds = 120000;
    limits.errorBytes = 1 << 20;
    limits.outputBytes = 1 << 20;
    ChildResult result = runChild(commandFor(submission, folder, sanitized), {}, limits);
    // Both streams are joined, so an empty text later means that the compiler said nothing on
    // either.
    result.errors = result.output + result.errors;
    return result;
}

bool succeeded(const ChildResult& result)
{
    return result.end == ChildResult::End::Exited && result.status == 0;
}

} // namespace

BuiltHarness buildHarness(const Submission& submission, const std::string& folder)
{
    BuiltHarness built;
    built.compiler = compilerName();
    {
        // The block closes the file, and so flushes it, before the compiler reads it.
        std::ofstream file(folder + "/harness.cpp");
        file << harnessSource;
    }
    ChildResult result = compile(submission, folder, true);
    built.sanitized = succeeded(result);
    // An error at a line and column would come back without sanitizers, so only other failures are
    // worth a second try. Its result replaces the first.
    if (!built.sanitized && !hasSourceError(result.errors)) {
        result = compile(submission, folder, false);
    }
    if (succeeded(result)) {
        built.outcome = BuiltHarness::Outcome::Built;
        built.program = folder + "/harness";
        return built;
    }
    built.sanitized = false;
    // 127 is the usual status for a command that could not be started; with any message present,
    // the failure counts as the compiler's own.
    if (result.end == ChildResult::End::Exited && result.status == 127 && result.errors.empty()) {
        built.outcome = BuiltHarness::Outcome::NoCompiler;
        return built;
    }
    built.outcome = BuiltHarness::Outcome::Failed;
    built.firstMessages = firstMessagesOf(result.errors);
    built.missingMember = missingMemberOf(result.errors);
    return built;
}

} // namespace ringqueue
