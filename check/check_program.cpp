/*
 * Runs queue-check from command line to exit status. The arguments become an Options value, whose
 * problem text, when set, stops the run before anything is built. Otherwise a temporary folder is
 * made, the submission is built in it and checked, and the verdict goes to standard output and, if
 * asked for, to a JUnit file. The folder has to outlast both the check and the extra run that
 * supplies the report's rows, so it is removed last.
 */
#include "check_program.h"

#include "build_harness.h"
#include "checker.h"
#include "report.h"
#include "wording.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>

#ifndef QUEUE_VERSION
#error "QUEUE_VERSION must name the project's version"
#endif

namespace ringqueue {

namespace {

// These values are the ones the usage text promises, so the two must change together. Help and
// version also end with 0, and a temporary folder that cannot be made ends with 3.
constexpr int agrees = 0;
constexpr int differs = 1;
constexpr int doesNotBuild = 2;
constexpr int badUsage = 3;

struct Options {
    Submission submission;
    Scope scope;
    bool brief = false;
    bool help = false;
    bool version = false;
    std::string junit;
    std::string problem; // why the command line is bad, if it is
};

void writeUsage(std::ostream& out)
{
    // A default Scope, so the figures printed are those of a run without options.
    const Scope scope;
    out << said("usage: queue-check [OPTION...] HEADER [SOURCE...]") << "\n\n";
    out << said("Checks a CircularQueue of yours, declared in HEADER, against this project's queue: every "
                "history of up to %1$d operations on queues of 1 to %2$d slots, then random histories on queues "
                "of up to %3$d slots. It compiles and runs your code as the user who starts it.",
                {static_cast<std::int64_t>(scope.length), scope.largest, scope.randomLargest})
        << "\n\n";
    out << said("  -I DIR        look for your includes in DIR too") << '\n'
        << said("  --seed N      the random histories' seed (%d unless given)", {static_cast<std::int64_t>(scope.seed)})
        << '\n'
        << said("  --brief       the verdict in one line") << '\n'
        << said("  --junit FILE  also write the verdict as JUnit XML to FILE") << '\n'
        << said("  --help        this text; --version the program's version") << "\n\n"
        << said("Exit status: 0 agrees everywhere; 1 differs or faults; 2 does not build; 3 a bad command line.")
        << '\n';
}

bool readNumber(std::string_view text, std::uint64_t& number)
{
    // The whole text must be the number: "12x" stops at the x and is refused, as are an empty
    // text, a sign and a value too large for 64 bits. On a refusal the parse leaves the number as
    // it was or the caller gives up.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

// The option at `arguments[index]` and its value, if it takes one.
bool takeOption(Options& options, int count, const char* const* arguments, int& index)
{
    const std::string_view option = arguments[index];
    if (option == "--help" || option == "-h") {
        options.help = true;
        return true;
    }
    if (option == "--version") {
        options.version = true;
        return true;
    }
    if (option == "--brief") {
        options.brief = true;
        return true;
    }
    // From here on only options that take a value remain, so the test for a following argument
    // serves all three.
    if (option != "--junit" && option != "--seed" && option != "-I") {
        options.problem = said("unknown option %s", {viewOf(inQuotes(option))});
        return false;
    }
    if (index + 1 >= count) {
        options.problem = said("%s needs a value", {option});
        return false;
    }
    // Advances the caller's index as well, so its loop resumes after the value: in "--seed 7
    // queue.h" the index goes from 0 to 1 here, and the loop goes on at 2.
    const std::string_view value = arguments[++index];
    if (option == "--junit") {
        options.junit = std::string(value);
    } else if (option == "-I") {
        options.submission.includeFolders.emplace_back(value);
    } else if (!readNumber(value, options.scope.seed)) {
        options.problem = said("--seed takes a whole number from 0, not %s", {viewOf(inQuotes(value))});
        return false;
    }
    return true;
}

Options readOptions(int count, const char* const* arguments)
{
    Options options;
    std::vector<std::string> files;
    for (int index = 0; index < count; ++index) {
        const std::string_view argument = arguments[index];
        // A lone "-" is taken as a file name, not as an option.
        if (argument.size() > 1 && argument[0] == '-') {
            if (!takeOption(options, count, arguments, index)) {
                return options;
            }
        } else {
            files.emplace_back(argument);
        }
    }
    // Help and version need no header, so they return before the files are looked at. A bad option
    // met anywhere on the line has already returned with its problem.
    if (options.help || options.version) {
        return options;
    }
    if (files.empty()) {
        options.problem = said("no HEADER given");
        return options;
    }
    for (const std::string& file : files) {
        // With an error code the test does not throw on a file system error; it answers false, and
        // the file is reported as not found.
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            options.problem = said("no file %s", {viewOf(inQuotes(file))});
            return options;
        }
    }
    // Order matters among the files: the first is the header, and the rest are sources.
    options.submission.header = files[0];
    options.submission.sources.assign(files.begin() + 1, files.end());
    return options;
}

// A header given alone brings the source beside it with the same name.
void addSourceBeside(Submission& submission)
{
    if (!submission.sources.empty()) {
        return;
    }
    // "lib/queue.h" is tried as "lib/queue.cpp". If there is no such file the sources stay empty,
    // as for a queue written in its header alone.
    std::filesystem::path source(submission.header);
    source.replace_extension(".cpp");
    std::error_code error;
    if (std::filesystem::is_regular_file(source, error)) {
        submission.sources.push_back(source.string());
    }
}

// A folder of its own for the harness, under the system's temporary folder.
std::string makeFolder()
{
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "queue-check-XXXXXX").string();
    if (error) {
        pattern = "/tmp/queue-check-XXXXXX";
    }
    // mkdtemp creates the folder and writes its name over the six X's in place, so pattern holds
    // the real path once the call succeeds. An empty string tells the caller that it failed.
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// The page's language: Czech when the messages are.
std::string pageLanguage()
{
    // TRANSLATORS: the language of the page's link: en, or cs in Czech.
    return std::string_view(translated("en")) == "cs" ? "cs" : "en";
}

int check(const Options& options, const std::string& folder)
{
    CheckedSubject subject;
    subject.submission = options.submission;
    subject.scope = options.scope;
    subject.language = pageLanguage();
    // Must come before the build, which compiles just the sources listed. The addition is made to
    // the subject's copy, as the options are constant.
    addSourceBeside(subject.submission);
    subject.built = buildHarness(subject.submission, folder);
    std::ofstream junit;
    if (!options.junit.empty()) {
        junit.open(options.junit);
    }
    // Without a program there is no verdict, and the writers shared with the normal path are given
    // a null pointer in its place.
    if (subject.built.outcome != BuiltHarness::Outcome::Built) {
        if (options.brief) {
            writeBrief(subject, nullptr, std::cout);
        } else {
            writeBuildFailure(subject, std::cout);
        }
        if (junit.is_open()) {
            writeJunit(subject, nullptr, junit);
        }
        return doesNotBuild;
    }
    HarnessSetup setup;
    setup.program = subject.built.program;
    setup.folder = folder;
    setup.sanitized = subject.built.sanitized;
    const Verdict verdict = checkQueue(setup, subject.scope);
    if (options.brief) {
        writeBrief(subject, &verdict, std::cout);
    } else {
        // Null when there is no finding to show; the probe is then skipped.
        const Finding* shown = verdict.shown();
        HarnessRun probe;
        // The learner's rows, from its print after every step; not for an
        // endless loop, which would only loop again.
        if (shown != nullptr && !(verdict.fault && verdict.faultKind == Fault::Kind::EndlessLoop)) {
            probe = runHarness(setup, {probed(shown->story)}, true);
        }
        // A probe that was skipped, or that recorded no history, leaves this list empty, and the
        // report gets null instead of rows. Otherwise the pointer is into probe, which must
        // therefore live until the report is written.
        const bool hasProbe = !probe.observations.histories.empty();
        writeReport(subject, verdict, hasProbe ? probe.observations.histories.data() : nullptr, std::cout);
    }
    if (junit.is_open()) {
        writeJunit(subject, &verdict, junit);
    }
    return verdict.agrees() ? agrees : differs;
}

} // namespace

int runCheck(int count, const char* const* arguments)
{
    const Options options = readOptions(count, arguments);
    // A problem outranks help and version, so "--help --bogus" is still a bad command line. Its
    // usage text goes to standard error, while requested help goes to standard output.
    if (!options.problem.empty()) {
        std::cerr << "queue-check: " << options.problem << '\n';
        writeUsage(std::cerr);
        return badUsage;
    }
    if (options.help) {
        writeUsage(std::cout);
        return agrees;
    }
    if (options.version) {
        std::cout << "queue-check " << QUEUE_VERSION << '\n';
        return agrees;
    }
    const std::string folder = makeFolder();
    if (folder.empty()) {
        std::cerr << "queue-check: " << said("cannot make a temporary folder") << '\n';
        return badUsage;
    }
    const int status = check(options, folder);
    std::error_code error;
    // The status is already settled, and the error code is ignored, so a folder that cannot be
    // removed does not change the answer.
    std::filesystem::remove_all(folder, error);
    return status;
}

} // namespace ringqueue
