#include "trace_program.h"

#include "console_lines.h"
#include "demonstration_script.h"
#include "describe.h"
#include "design_table.h"
#include "design_trace.h"
#include "formatted.h"
#include "line_sink.h"
#include "operation.h"
#include "parser.h"
#include "ring_trace.h"
#include "streams.h"
#include "text_layout.h"
#include "translation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string_view>
#include <vector>

#ifndef QUEUE_VERSION
#error "QUEUE_VERSION must name the project's version"
#endif

namespace ringqueue {

namespace {

constexpr int badLines = 1;
constexpr int badArguments = 2;
constexpr int outputFailed = 3;
constexpr int inputFailed = 4;

// Writes `message` and a newline on standard error.
void writeErrorLine(const TextLine& message)
{
    std::cerr.write(message.text().data(), static_cast<std::streamsize>(message.text().size()));
    std::cerr << '\n' << std::flush;
}

// Writes "queue-trace: " and `what` on standard error, with the system's
// reason for the error number `error` after it unless that is 0 (a failure
// that came with no number).
void writeFailure(std::string_view what, int error)
{
    TextLine message;
    message.add("queue-trace: ");
    message.add(what);
    if (error != 0) {
        message.add(": ");
        addSystemError(error, message);
    }
    writeErrorLine(message);
}

// Standard output, a console line at a time, remembering whether a write
// failed, and the system's error number for it, so that the program can stop
// and say why. A pipe whose reader has gone (where SIGPIPE does not end the
// program first) is a reader that has seen enough, not a failure.
class TraceOutput final : public LineSink {
public:
    void line(std::string_view text) override
    {
        if (failed) {
            return;
        }
        // The streams leave errno as the failed write set it; 0 means that
        // the failure came with no number (a stream buffer of the program's).
        errno = 0;
        console.line(text);
        failed = !std::cout;
        if (failed) {
            error = errno;
            readerGone = lastWriteLostItsReader();
        }
    }
    [[nodiscard]] bool hasFailed() const { return failed; }
    [[nodiscard]] bool hasLostItsReader() const { return readerGone; }
    [[nodiscard]] int systemError() const { return error; }

private:
    ConsoleLines console;
    bool failed = false;
    bool readerGone = false;
    int error = 0;
};

// The exit status for a run that ended with `status`: `outputFailed`, with
// its message and the system's reason, if standard output could not be
// written; `status`, quietly, if its reader went away.
int finish(const TraceOutput& out, int status)
{
    if (!out.hasFailed() || out.hasLostItsReader()) {
        return status;
    }
    writeFailure(translated("cannot write to standard output"), out.systemError());
    return outputFailed;
}

// The usage's widest line, in columns, so that it fits an 80-column terminal
// with room to spare in every language.
constexpr std::size_t usageWidth = 77;

// One form of the command line: the arguments after the program's name, and
// what the form does.
struct UsageForm {
    TextLine arguments;
    TextLine purpose;
};
constexpr std::size_t usageForms = 5;

// The forms of the command line. The demonstration's capacity comes from its
// constant, the operations' words and the options from their one lists.
std::array<UsageForm, usageForms> describeUsageForms()
{
    std::array<UsageForm, usageForms> forms{};
    addFormatted(translated("the demonstration's script on a queue of %d"), {demonstrationCapacity}, forms[0].purpose);
    // TRANSLATORS: the names of the arguments may be translated; CAPACITY
    // is named again in the paragraph below the forms.
    forms[1].arguments.add(translated("CAPACITY OP..."));
    TextLine operations;
    addOperationList(OperationList::Listed, operations);
    addFormatted(translated("the operations given: %s"), {operations.text()}, forms[1].purpose);
    forms[2].arguments.add(translated("CAPACITY"));
    forms[2].purpose.add(translated("one operation per line from standard input"));
    addFormatted("%s | %s", {helpOption, shortHelpOption}, forms[3].arguments);
    forms[3].purpose.add(translated("this text"));
    forms[4].arguments.add(versionOption);
    forms[4].purpose.add(translated("the program's version"));
    return forms;
}

// The forms after "usage: ", the purposes in one column, three blanks after
// the widest form.
void writeUsageForms(LineSink& out)
{
    constexpr std::string_view program = "queue-trace";
    const std::array<UsageForm, usageForms> forms = describeUsageForms();
    const std::string_view label = translated("usage:");
    const std::size_t programColumn = columnsOf(label) + 1;
    std::size_t widest = 0;
    for (const UsageForm& form : forms) {
        widest = std::max(widest, columnsOf(form.arguments.text()));
    }
    const std::size_t purposeColumn = programColumn + program.size() + 1 + widest + 3;
    TextLine line;
    for (const UsageForm& form : forms) {
        line.clear();
        if (&form == forms.data()) {
            line.add(label);
        }
        padToColumn(programColumn, line);
        line.add(program);
        if (!form.arguments.text().empty()) {
            line.add(' ');
            line.add(form.arguments.text());
        }
        padToColumn(purposeColumn, line);
        line.add(form.purpose.text());
        out.line(line.text());
    }
}

// What --design does, and every design it takes, by name, with its
// description in a column of its own.
void writeDesignList(LineSink& out)
{
    TextLine paragraph;
    // TRANSLATORS: %s is the option --design; NAME may be translated.
    addFormatted(translated("%s NAME, anywhere among the arguments, runs them on another design of the ring, or on "
                            "this queue with one slip that a learner may make; the rows then end in that ring's own "
                            "fields instead of first, last and count. The names:"),
                 {designOption}, paragraph);
    writeWrapped(paragraph.text(), usageWidth, out);
    constexpr std::size_t indent = 2;
    std::size_t widest = 0;
    for (const Design& design : designs) {
        widest = std::max(widest, design.name.size());
    }
    TextLine label;
    for (const Design& design : designs) {
        label.clear();
        padToColumn(indent, label);
        label.add(design.name);
        writeHanging(label.text(), indent + widest + 2, translated(design.description), usageWidth, out);
    }
}

// The paragraphs below the forms, wrapped to `usageWidth`. Their numbers
// are the constants that hold them: the largest capacity, the range of a
// value and the longest line; the operations' words come from their list.
void writeUsageParagraphs(LineSink& out)
{
    TextLine paragraph;
    paragraph.add(translated("Shows the ring after every operation: the slots in storage order, each with the value "
                             "it holds, a removed value in parentheses (slots are never cleared) or . if never "
                             "written, then first, last and count."));
    paragraph.add(' ');
    // TRANSLATORS: the largest capacity, then the range of N.
    addFormatted(translated("CAPACITY is a whole number from 1 to %d, N one from %d to %d."),
                 {largestCapacity, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
                 paragraph);
    paragraph.add(' ');
    // TRANSLATORS: %s is the operation print.
    addFormatted(translated("%s shows the queue's own report below its row."), {operationWord(Operation::Kind::Print)},
                 paragraph);
    paragraph.add(' ');
    addFormatted(translatedPlural("In a line of standard input blanks and tabs separate the words; a line holds at "
                                  "most %d character, printable ASCII or tabs.",
                                  "In a line of standard input blanks and tabs separate the words; a line holds at "
                                  "most %d characters, printable ASCII or tabs.",
                                  longestLine),
                 {static_cast<std::int64_t>(longestLine)}, paragraph);
    writeWrapped(paragraph.text(), usageWidth, out);
    // TRANSLATORS: one line: the rows are data, alike in every language.
    out.line(translated("The table's header and the operation words are always English."));
    out.line("");
    writeDesignList(out);
    out.line("");
    // TRANSLATORS: the paragraph is wrapped at blanks; a no-break space
    // (U+00A0) keeps a status on the line of its words.
    writeWrapped(translated("Exit status: 0 done; 1 a line of standard input was bad; 2 a bad command line; 3 "
                            "standard output could not be written; 4 standard input could not be read."),
                 usageWidth, out);
}

int writeUsage()
{
    TraceOutput out;
    writeUsageForms(out);
    out.line("");
    writeUsageParagraphs(out);
    return finish(out, 0);
}

int writeVersion()
{
    TraceOutput out;
    out.line("queue-trace " QUEUE_VERSION);
    return finish(out, 0);
}

// One line on standard error: what was wrong and what is accepted.
// `lineNumber` is 0 for the command line.
void writeError(std::size_t lineNumber, const ParsedOperation& failure)
{
    TextLine message;
    message.add("queue-trace: ");
    if (lineNumber > 0) {
        // TRANSLATORS: the number of a line of standard input, before a
        // message about it.
        addFormatted(translated("line %d"), {static_cast<std::int64_t>(lineNumber)}, message);
        message.add(": ");
    }
    describe(failure, message);
    writeErrorLine(message);
}

// Runs `run` on a fresh ring of `capacity` slots: this project's queue, or
// `design` when --design named one.
template <typename Run>
int onRing(const Design* design, std::int32_t capacity, Run run)
{
    if (design == nullptr) {
        RingTrace ring(capacity);
        return run(ring);
    }
    DesignTrace ring(*design, capacity);
    return run(ring);
}

int runScript(TracedRing& ring)
{
    TraceOutput out;
    writeCommandTrace(ring, demonstrationCapacity, demonstrationScript.data(), demonstrationScript.size(), out);
    return finish(out, 0);
}

// Parses every operation before the first row, so that a bad command
// writes nothing but its error.
int runArguments(TracedRing& ring, std::int32_t capacity, std::size_t count, const char* const* arguments)
{
    const std::vector<std::string_view> words(arguments, arguments + count);
    const ParsedCommand command = parseCommand(words.data(), words.size());
    if (command.failure.error != ParseError::None) {
        writeError(0, command.failure);
        return badArguments;
    }
    TraceOutput out;
    writeCommandTrace(ring, capacity, command.operations.data(), command.operations.size(), out);
    return finish(out, 0);
}

// Standard input, a line at a time, remembering whether a read failed, and
// the system's error number for it, so that the program can say that the
// input was cut short. A failed read gives end of input as the end itself
// does; errno, which the streams leave as the failed read set it, tells the
// two apart.
class TraceInput {
public:
    // Reads one line into `line`, without its line end (LF, or CR LF). A
    // line longer than `line` is read to its end but keeps only what fits,
    // which is enough for parseLine to judge it too long, so memory never
    // grows with it. False at the end of input when no line was read, and
    // when a read failed: the line it cut short is no line.
    bool readLine(std::array<char, longestLine + 1>& line, std::size_t& length)
    {
        length = 0;
        bool readAny = false;
        bool dropped = false;
        for (;;) {
            const std::streambuf::int_type next = nextCharacter();
            if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
                break;
            }
            readAny = true;
            const char character = std::streambuf::traits_type::to_char_type(next);
            if (character == '\n') {
                break;
            }
            if (length < line.size()) {
                line[length++] = character;
            } else {
                dropped = true;
            }
        }
        if (!dropped && length > 0 && line[length - 1] == '\r') {
            --length;
        }
        return readAny && !failed;
    }
    [[nodiscard]] bool hasFailed() const { return failed; }
    [[nodiscard]] int systemError() const { return error; }

private:
    // The next character of standard input, or end of input.
    std::streambuf::int_type nextCharacter()
    {
        errno = 0;
        const std::streambuf::int_type next = std::cin.rdbuf()->sbumpc();
        if (errno != 0 && std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) {
            failed = true;
            error = errno;
        }
        return next;
    }

    bool failed = false;
    int error = 0;
};

// The key that ends the input on a terminal.
#if defined(_WIN32)
constexpr std::string_view endOfInputKey = "Ctrl-Z and Enter";
#else
constexpr std::string_view endOfInputKey = "Ctrl-D";
#endif

void writePrompt()
{
    TextLine operations;
    addOperationList(OperationList::Choice, operations);
    TextLine prompt;
    // TRANSLATORS: the operations, "put N, get or print", then the key that
    // ends the input, Ctrl-D.
    addFormatted(translated("One operation per line: %s. %s ends."), {operations.text(), endOfInputKey}, prompt);
    writeErrorLine(prompt);
}

// Line mode: a row after every operation, an error for every bad line, and
// a message and `inputFailed` if standard input could not be read to its
// end.
int runLines(TracedRing& ring, std::int32_t capacity)
{
    TraceOutput out;
    TraceWriter writer(ring, capacity, 1, out);
    writer.start();
    if (standardInputIsTerminal()) {
        writePrompt();
    }
    TraceInput in;
    std::array<char, longestLine + 1> line{};
    std::size_t length = 0;
    std::size_t lineNumber = 0;
    int status = 0;
    while (!out.hasFailed() && in.readLine(line, length)) {
        ++lineNumber;
        const ParsedOperation parsed = parseLine({line.data(), length});
        if (parsed.error != ParseError::None) {
            writeError(lineNumber, parsed);
            status = badLines;
        } else if (parsed.used > 0) {
            writer.apply(parsed.operation);
        }
    }
    if (in.hasFailed()) {
        writeFailure(translated("cannot read standard input"), in.systemError());
        status = inputFailed;
    }
    return finish(out, status);
}

// The arguments with --design NAME taken out, and the design it names
// (the last one given); none names this project's queue.
struct DesignChoice {
    const Design* design = nullptr;
    std::vector<const char*> rest;
    bool failed = false;
};

// Takes --design NAME out of the arguments, wherever it stands; a name
// that is missing or names no design is a bad command line.
DesignChoice chooseDesign(int count, const char* const* arguments)
{
    DesignChoice choice;
    for (int index = 0; index < count; ++index) {
        if (arguments[index] != designOption) {
            choice.rest.push_back(arguments[index]);
            continue;
        }
        const char* const name = index + 1 < count ? arguments[++index] : nullptr;
        choice.design = name != nullptr ? findDesign(name) : nullptr;
        if (choice.design == nullptr) {
            TextLine message;
            message.add("queue-trace: ");
            describeDesign(name, message);
            writeErrorLine(message);
            choice.failed = true;
            break;
        }
    }
    return choice;
}

// The command line once the options that end it at once are handled.
int runCommand(const Design* design, const std::vector<const char*>& arguments)
{
    const auto option =
        std::find_if(arguments.begin(), arguments.end(), [](const char* argument) { return isOptionLike(argument); });
    if (option != arguments.end()) {
        writeError(0, unknownOption(*option));
        return badArguments;
    }
    if (arguments.empty()) {
        return onRing(design, demonstrationCapacity, runScript);
    }
    const std::int32_t capacity = parseCapacity(arguments[0]);
    if (capacity == 0) {
        writeError(0, badCapacity(arguments[0]));
        return badArguments;
    }
    if (arguments.size() == 1) {
        return onRing(design, capacity, [capacity](TracedRing& ring) { return runLines(ring, capacity); });
    }
    return onRing(design, capacity, [capacity, &arguments](TracedRing& ring) {
        return runArguments(ring, capacity, arguments.size() - 1, arguments.data() + 1);
    });
}

} // namespace

int runTrace(int count, const char* const* arguments)
{
    for (int index = 0; index < count; ++index) {
        const std::string_view argument(arguments[index]);
        if (argument == helpOption || argument == shortHelpOption) {
            return writeUsage();
        }
        if (argument == versionOption) {
            return writeVersion();
        }
    }
    const DesignChoice choice = chooseDesign(count, arguments);
    if (choice.failed) {
        return badArguments;
    }
    return runCommand(choice.design, choice.rest);
}

} // namespace ringqueue
