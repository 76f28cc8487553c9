/*
 * Runs queue-trace inside the test process and checks its exit status, its standard output and its
 * error messages. The statuses told apart are 0 for success, 1 for bad lines of standard input, 2
 * for a bad command line, 3 for a failed write and 4 for a failed read. Tables of cases drive the
 * parameterised tests; their expected messages are joined from shared strings, so those strings
 * must be defined above the tables. Failures of the system are played by stream buffers put into
 * std::cout or std::cin for one run, and the earlier buffer goes back before the failing one is
 * destroyed.
 */
#include "trace_program.h"

#include "describe.h"

#include "case_name.h"
#include "console_capture.h"
#include "operation.h"
#include "trace_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using test_cases::operator<<;

// A bad command line: one error line, status 2, and not a single row.
struct BadCommand {
    const char* name;
    // The words after the program's name, which is not among them: {"65"} is a capacity alone.
    std::vector<const char*> arguments;
    // Only the part that differs: the test adds the "queue-trace: " in front and the line end.
    std::string error;
};

// What the messages say is accepted.
const std::string operations = "the operations are put N, get and print";
// Both ends are accepted values: 2147483647 can be put, while 2147483648 is refused as outside the
// 32-bit range.
const std::string range = "a whole number from -2147483648 to 2147483647";
// Follows the quoted word, hence the blank in front. It answers a word that is a whole number but
// outside 1 to 64, such as 0, 65 or -1, and also 99999999999999999999, which is still called out
// of range and not "not a number".
const std::string capacities = " is not a whole number from 1 to 64; see queue-trace --help";
// Answers a word that is no number at all, such as "ten", the empty word or "+-1". The likely slip
// is a forgotten capacity, as in `put 1 get`, where "put" is read as the capacity; so the message
// says what comes first.
const std::string capacityFirst =
    " is not a number: the capacity, a whole number from 1 to 64, comes first, before the operations; see "
    "queue-trace --help";
const std::string options = "the options are --help (or -h) and --version";
// The test compares whole messages, so the names and their order here must match what the program
// lists.
const std::string designs = "the designs are count, one-slot-empty, full-flag, drifting-array, no-wrap-of-last, "
                            "no-wrap-of-first, full-test-above-capacity, first-not-advanced, "
                            "restart-not-at-slot-zero, count-not-decremented";

// These strings and tables are built at start-up in the order in which they are defined here. A
// table moved above a string that it joins would use that string before it is constructed.
const std::vector<BadCommand> badCommands = {
    {"CapacityNotANumber", {"ten"}, "the capacity \"ten\"" + capacityFirst},
    {"OperationsWithoutACapacity", {"put", "1", "get"}, "the capacity \"put\"" + capacityFirst},
    {"CapacityEmpty", {"", "get"}, "the capacity \"\"" + capacityFirst},
    {"CapacityZero", {"0", "get"}, "the capacity \"0\"" + capacities},
    {"CapacityAboveSixtyFour", {"65"}, "the capacity \"65\"" + capacities},
    {"CapacityNegative", {"-1"}, "the capacity \"-1\"" + capacities},
    {"CapacityPlusThenMinus", {"+-1"}, "the capacity \"+-1\"" + capacityFirst},
    {"CapacityTooLargeForAnyNumber", {"99999999999999999999"}, "the capacity \"99999999999999999999\"" + capacities},
    {"ShortOptionUnknown", {"-v"}, "unknown option \"-v\"; " + options},
    {"LongOptionInTheWrongCase", {"--Version"}, "unknown option \"--Version\"; " + options},
    {"OptionAfterTheOperations", {"3", "get", "--verbose"}, "unknown option \"--verbose\"; " + options},
    {"OptionInPlaceOfANumber", {"3", "put", "-x"}, "unknown option \"-x\"; " + options},
    {"UnknownOperation", {"3", "pop"}, "unknown operation \"pop\"; " + operations},
    {"DesignUnknown", {"--design", "ring", "3", "get"}, "unknown design \"ring\"; " + designs},
    {"DesignInTheWrongCase", {"3", "get", "--design", "Count"}, "unknown design \"Count\"; " + designs},
    {"DesignWithoutItsName", {"3", "get", "--design"}, "--design needs the name of a design; " + designs},
    {"DesignTwiceTheSecondUnknown",
     {"--design", "full-flag", "--design", "one-slot", "3"},
     "unknown design \"one-slot\"; " + designs},
    {"DesignThenAnUnknownOption", {"--design", "full-flag", "--full"}, "unknown option \"--full\"; " + options},
    {"DesignThenABadCapacity", {"--design", "full-flag", "0", "get"}, "the capacity \"0\"" + capacities},
    {"DesignThenABadOperation", {"--design", "drifting-array", "3", "pop"}, "unknown operation \"pop\"; " + operations},
    {"OperationInOneArgument",
     {"3", "put 1"},
     "unknown operation \"put 1\": on the command line each word is an argument of its own, with no quotes round "
     "an operation; " +
         operations},
    {"OperationInOneArgumentWithATab",
     {"3", "get\t"},
     "unknown operation \"get\\x09\": on the command line each word is an argument of its own, with no quotes round "
     "an operation; " +
         operations},
    {"PutWithoutNumber", {"3", "get", "put"}, "put needs a number: put N, N being " + range},
    {"PutNotANumber", {"3", "put", "x"}, "put \"x\": N must be " + range},
    {"PutEmptyWord", {"3", "put", ""}, "put \"\": N must be " + range},
    {"PutLoneMinus", {"3", "put", "-"}, "put \"-\": N must be " + range},
    {"PutPlusThenMinus", {"3", "put", "+-5"}, "put \"+-5\": N must be " + range},
    {"PutOutOfRange",
     {"3", "put", "2147483648"},
     "put \"2147483648\": the number is outside the 32-bit range; N must be " + range},
    {"NumberAfterGet", {"3", "get", "5"}, "get takes no number: \"5\" follows it; " + operations},
    {"NegativeNumberAfterPrint",
     {"3", "put", "1", "print", "-5"},
     "print takes no number: \"-5\" follows it; " + operations},
    {"ExtraWordAfterPut", {"3", "put", "1", "2"}, "put takes one number: \"2\" follows put 1; " + operations},
    {"NumberFirst", {"3", "5"}, "unknown operation \"5\"; " + operations},
    {"BadOperationLast", {"3", "put", "1", "get", "print", "bogus"}, "unknown operation \"bogus\"; " + operations},
    {"ControlBytesShownEscaped", {"3", "g\x1b[0m"}, R"(unknown operation "g\x1b[0m"; )" + operations},
    {"DeleteShownEscaped", {"3", "get\x7f"}, R"(unknown operation "get\x7f"; )" + operations},
    // A quoted word shows at most 24 characters.
    {"WordOfTheLengthShownWhole",
     {"3", "abcdefghijklmnopqrstuvwx"},
     "unknown operation \"abcdefghijklmnopqrstuvwx\"; " + operations},
    {"WordOneLongerShortened",
     {"3", "abcdefghijklmnopqrstuvwxy"},
     "unknown operation \"abcdefghijklmnopqrstuvwx\"...; " + operations},
    {"LongWordShortened",
     {"3", "abcdefghijklmnopqrstuvwxyz0123456789"},
     "unknown operation \"abcdefghijklmnopqrstuvwx\"...; " + operations},
};

class TraceBadCommand : public testing::TestWithParam<BadCommand> {};

// Compares the whole error text, so a second message, or a word more or less in the first, fails
// the case.
TEST_P(TraceBadCommand, WritesOneErrorAndNoRow)
{
    const TraceRun run = runTrace(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    // Empty means no header and no fresh row either. In BadOperationLast the words "put 1 get
    // print" are good and only "bogus" is not, so the whole command line has to be checked before
    // the first row is written.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors, "queue-trace: " + GetParam().error + "\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, TraceBadCommand, testing::ValuesIn(badCommands), CaseName());

TEST(TraceHelp, PrintsTheUsageAndSucceedsWhereverItStands)
{
    // The first element names its type so that the loop can deduce the type of the list; the
    // others convert to it. In {"x", "-h"} the "x" would be a bad capacity, yet the option for
    // help wins and the status is 0.
    for (const std::vector<const char*>& arguments :
         {std::vector<const char*>{"--help"}, {"3", "put", "--help"}, {"-h"}, {"x", "-h"}}) {
        const TraceRun run = runTrace(arguments);
        EXPECT_EQ(run.status, 0);
        // rfind with position 0 can match only at the start, so this asks whether the output
        // begins with the usage line.
        EXPECT_EQ(run.out.rfind("usage: queue-trace ", 0), 0U) << run.out;
        EXPECT_EQ(run.errors, "");
    }
}

// The usage names the operations by their words in their one list.
TEST(TraceHelp, TheUsageNamesTheOperationsByTheirWords)
{
    using ringqueue::Operation;
    const std::string put(ringqueue::operationWord(Operation::Kind::Put));
    const std::string get(ringqueue::operationWord(Operation::Kind::Get));
    const std::string print(ringqueue::operationWord(Operation::Kind::Print));
    // Each text contains line ends of the usage, so rewrapping the usage around these words fails
    // the test even when the words stay the same.
    const std::vector<std::string> texts = {
        "\n       queue-trace CAPACITY OP...   the operations given: " + put + " N, " + get + ", " + print + "\n",
        ". " + print + " shows the queue's\nown report below its row.",
    };
    const std::string usage = runTrace({"--help"}).out;
    for (const std::string& text : texts) {
        EXPECT_NE(usage.find(text), std::string::npos) << "no \"" << text << "\" in\n" << usage;
    }
}

TEST(TraceHelp, TheUsageFitsAnEightyColumnTerminal)
{
    // The stream keeps its own copy of the output, so the temporary run may end with this
    // statement.
    std::istringstream lines(runTrace({"--help"}).out);
    for (std::string line; std::getline(lines, line);) {
        // size() counts bytes without the line end: 80 pass, 81 fail.
        EXPECT_LE(line.size(), 80U) << line;
    }
}

TEST(TraceVersion, PrintsTheProjectsVersion)
{
    const TraceRun run = runTrace({"--version"});
    EXPECT_EQ(run.status, 0);
    // QUEUE_VERSION is joined to its neighbours as a literal, so the build has to define it as a
    // quoted string.
    EXPECT_EQ(run.out, "queue-trace " QUEUE_VERSION "\n");
    EXPECT_EQ(run.errors, "");
}

// A stream buffer that refuses every write, setting errno to `error` as the
// system does for a full disk (ENOSPC), or leaving it alone (0).
class RefusingBuffer : public std::streambuf {
public:
    // With `error` 0 the refusal carries no reason, and the program is expected to give its
    // message without one.
    explicit RefusingBuffer(int error) : errorNumber(error) {}

protected:
    // No put area is ever set, so a single character written to the stream comes here at once. The
    // returned end-of-file value tells the stream that the write failed.
    int_type overflow(int_type /*character*/) override
    {
        refuse();
        return traits_type::eof();
    }
    // Writes of several characters come this way, so both overrides are needed to refuse every
    // write. A result of 0 is less than the count asked for, which the stream takes as a failure.
    std::streamsize xsputn(const char* /*text*/, std::streamsize /*count*/) override
    {
        refuse();
        return 0;
    }

private:
    void refuse() const
    {
        if (errorNumber != 0) {
            errno = errorNumber;
        }
    }
    int errorNumber;
};

// The system's description of an error number, taken from the C++ library
// rather than from the program's own way of asking.
std::string reasonFor(int error)
{
    return std::generic_category().message(error);
}

// Output that cannot be written stops every mode with one message, which
// gives the system's reason when the failed write came with one, and the
// status 3; line mode reads no further.
TEST(TraceOutputFailure, StopsWithOneMessageAndStatusThree)
{
    // Holds good lines that line mode would run if it went on, so that anything read after the
    // failure shows up as missing from the unread input.
    const std::string input = "put 1\nget\nput 2\n";
    struct Failure {
        int error;
        std::string message;
    };
    for (const Failure& failure :
         {Failure{0, "queue-trace: cannot write to standard output\n"},
          Failure{ENOSPC, "queue-trace: cannot write to standard output: " + reasonFor(ENOSPC) + "\n"}}) {
        // One entry for each mode: no arguments for the demonstration, a capacity with operations,
        // a capacity alone for line mode, the help and the version.
        for (const std::vector<const char*>& arguments :
             {std::vector<const char*>{}, {"3", "put", "1"}, {"3"}, {"--help"}, {"--version"}}) {
            ConsoleCapture console(input);
            RefusingBuffer refusing(failure.error);
            // rdbuf with a buffer also clears the stream's error state, so each pass starts with a
            // good std::cout whatever the pass before left behind.
            std::streambuf* const captured = std::cout.rdbuf(&refusing);
            // An error number left from before the write is not its reason.
            errno = EBADF;
            const int status = ringqueue::runTrace(static_cast<int>(arguments.size()), arguments.data());
            // Goes back before `refusing` is destroyed at the end of the pass; otherwise std::cout
            // would be left pointing at a dead buffer. The call also clears the error state that
            // the refused write left.
            std::cout.rdbuf(captured);
            EXPECT_EQ(status, 3) << arguments.size() << " arguments";
            EXPECT_EQ(messagesIn(console.errorText()), failure.message) << arguments.size() << " arguments";
            // The size is tested first because the empty list has no arguments[0]. The conversion
            // to std::string makes the comparison one of text and not of pointers.
            if (arguments.size() == 1 && std::string(arguments[0]) == "3") {
                // The whole input is still unread: the failure of the first output, before any
                // line is taken, already ends the run.
                EXPECT_EQ(console.unreadInput(), input) << "line mode read on after the failure";
            }
        }
    }
}

// A stream buffer that gives `text`, then fails to read, setting errno to
// `error` as the system does for a read that fails (EIO, or EISDIR for a
// directory).
class FailingInput : public std::streambuf {
public:
    // `text` is moved into the member first, and the read pointers are then set into the member,
    // so the characters live as long as the buffer does.
    FailingInput(std::string text, int error) : characters(std::move(text)), errorNumber(error)
    {
        // An empty text makes start and end equal, so the very first read goes to underflow and
        // fails.
        setg(characters.data(), characters.data(), characters.data() + characters.size());
    }

protected:
    // Called once the characters of `text` are used up. It returns the same value that a normal
    // end of input gives; errno is what marks this as a failed read.
    int_type underflow() override
    {
        errno = errorNumber;
        return traits_type::eof();
    }

private:
    std::string characters;
    int errorNumber;
};

// Standard input that cannot be read to its end: what was read before the
// failure, and the message and the status 4 after it.
struct ReadFailure {
    const char* name;
    std::string input; // what is read before the failure
    int error;
    std::string rows;   // the rows after the fresh one
    std::string errors; // the messages before the one for the failure
};

// A failed read outranks a bad line: "pop" alone would end with status 1, but with EIO after it
// the status is 4 and both messages appear. In the cut case "put 2" has no line end when the read
// fails, so it may be incomplete and is not run; at a normal end of input such a last line is run,
// as "put 7" is in the line tests below.
const std::vector<ReadFailure> readFailures = {
    {"AtOnceLeavesTheFreshQueue", "", EIO, "", ""},
    {"AfterWholeLinesKeepsTheirRows", "put 1\nget\n", EIO,
     "put 1         [ 1 | . ]     0    0     1\n"
     "get -> 1      [(1)| . ]     1    0     0\n",
     ""},
    {"InsideALineDropsTheLineItCut", "put 1\nput 2", EIO, "put 1         [ 1 | . ]     0    0     1\n", ""},
    {"OfADirectoryGivesItsReason", "", EISDIR, "", ""},
    {"AfterABadLineStillGivesStatusFour", "pop\n", EIO, "",
     "queue-trace: line 1: unknown operation \"pop\"; " + operations + "\n"},
};

// Runs queue-trace in-process with `arguments`, standard output written to
// `output` unless it is null (then captured), and standard input read from
// `input` unless it is null (then empty).
TraceRun runTraceWith(const std::vector<const char*>& arguments, std::streambuf* output, std::streambuf* input)
{
    // Made before either buffer is swapped, so that the pointers kept below are the ones to put
    // back after the run.
    const ConsoleCapture console;
    // A null result means that nothing was swapped, and so nothing is put back below. When
    // `output` is given, what the program writes goes there and is missing from the `out` of the
    // result.
    std::streambuf* const capturedOutput = output != nullptr ? std::cout.rdbuf(output) : nullptr;
    std::streambuf* const capturedInput = input != nullptr ? std::cin.rdbuf(input) : nullptr;
    const int status = ringqueue::runTrace(static_cast<int>(arguments.size()), arguments.data());
    // Both streams get their earlier buffers back before returning, since the caller's buffers may
    // be destroyed soon after.
    if (capturedOutput != nullptr) {
        std::cout.rdbuf(capturedOutput);
    }
    if (capturedInput != nullptr) {
        std::cin.rdbuf(capturedInput);
    }
    return {status, console.text(), messagesIn(console.errorText())};
}

class TraceReadFailure : public testing::TestWithParam<ReadFailure> {};

TEST_P(TraceReadFailure, EndsWithTheSystemsReasonAndStatusFour)
{
    const ReadFailure& failure = GetParam();
    FailingInput failing(failure.input, failure.error);
    // A capacity with no operations selects line mode, which is the mode that reads standard
    // input.
    const TraceRun run = runTraceWith({"2"}, nullptr, &failing);
    EXPECT_EQ(run.status, 4);
    // The header and the fresh row are expected in every case, even when the first read fails,
    // since they are written before any line is read.
    EXPECT_EQ(run.out, "operation       0   1   first last count\n"
                       "(fresh)       [ . | . ]    -1   -1     0\n" +
                           failure.rows);
    // Messages for bad lines come first, in the order of the input, and the one for the failed
    // read is last.
    EXPECT_EQ(run.errors,
              failure.errors + "queue-trace: cannot read standard input: " + reasonFor(failure.error) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Input, TraceReadFailure, testing::ValuesIn(readFailures), CaseName());

// The README's text with each run of blanks and line ends as one blank, so
// that a quotation wrapped across lines reads as the program writes it.
std::string readmeText()
{
    // A file that cannot be opened is not reported here: the first get fails and the result is
    // empty, which the caller checks.
    std::ifstream file(SOURCE_DIR "/README.md", std::ios::binary);
    std::string text;
    bool blank = false;
    // get hands over blanks and line ends too, which >> would skip; they are needed to see where
    // one word ends.
    for (char character = 0; file.get(character);) {
        if (character == ' ' || character == '\t' || character == '\r' || character == '\n') {
            blank = true;
            continue;
        }
        // The blank is added only when another character follows, so none stands at the start or
        // the end: "a \r\n  b\n" becomes "a b".
        if (blank && !text.empty()) {
            text += ' ';
        }
        blank = false;
        text += character;
    }
    return text;
}

// The README quotes the message of a failed write and of a failed read as
// the program writes them, with an example of the system's reason.
TEST(TraceFailureMessages, TheReadmeQuotesThemAsTheProgramWritesThem)
{
    const std::string readme = readmeText();
    ASSERT_FALSE(readme.empty()) << "cannot read the README";
    RefusingBuffer fullDisk(ENOSPC);
    FailingInput directory("", EISDIR);
    // The two runs produce the status 3 message from a version that cannot be written and the
    // status 4 message from line mode whose input fails at once.
    for (const TraceRun& run :
         {runTraceWith({"--version"}, &fullDisk, nullptr), runTraceWith({"3"}, nullptr, &directory)}) {
        // Guards the next line: on an empty text, size() - 1 would wrap round to the largest
        // value.
        ASSERT_FALSE(run.errors.empty());
        // Drops the line end, which the README's quotation does not have.
        const std::string message = run.errors.substr(0, run.errors.size() - 1);
        // The backquotes on both sides demand that the quotation is the whole message and not a
        // part of a longer one.
        EXPECT_NE(readme.find("`" + message + "`"), std::string::npos) << "the README does not quote " << message;
    }
}

TEST(TraceArguments, ShowsEveryOperationAndThePrintReportIndented)
{
    const TraceRun run = runTrace({"2", "put", "1", "put", "2", "put", "3", "get", "print"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    // The third put meets a full ring of two and leaves slots, first, last and count as they were.
    // The get moves first from 0 to 1 and leaves the 1 in its slot, shown in parentheses as
    // removed.
    EXPECT_EQ(run.out, "operation       0   1   first last count\n"
                       "(fresh)       [ . | . ]    -1   -1     0\n"
                       "put 1         [ 1 | . ]     0    0     1\n"
                       "put 2         [ 1 | 2 ]     0    1     2\n"
                       "put 3 refused [ 1 | 2 ]     0    1     2\n"
                       "get -> 1      [(1)| 2 ]     1    1     1\n"
                       "print         [(1)| 2 ]     1    1     1\n"
                       "    Obsahuje 1 objektu (volnych 1)\n"
                       "    1\n"
                       "    2\n");
}

// With the operations on the command line every value is known before the first row, so even the
// fresh row has cells for the 11 characters of -2147483648, and the header is written once.
TEST(TraceArguments, CellsAreWideEnoughForEveryValueFromTheStart)
{
    const TraceRun run = runTrace({"1", "put", "-2147483648", "get", "get"});
    EXPECT_EQ(run.status, 0);
    // In a ring of one slot first wraps from 0 back to 0 after the get, so the count alone tells
    // the empty ring from the full one. The refused get repeats the row before it.
    EXPECT_EQ(run.out, "operation                           0   first last count\n"
                       "(fresh)                 [           . ]    -1   -1     0\n"
                       "put -2147483648         [ -2147483648 ]     0    0     1\n"
                       "get -> -2147483648      [(-2147483648)]     0    0     0\n"
                       "get refused             [(-2147483648)]     0    0     0\n");
}

TEST(TraceLines, RunsGoodLinesReportsBadOnesAndEndsWithStatusOne)
{
    const TraceRun run = runTrace({"2"}, "put 5\r\nget\n\n  \t\nfoo\nget 1\nput 7");
    EXPECT_EQ(run.status, 1);
    // The get leaves first at 1 with a count of 0. The next put goes into an empty queue, which
    // starts again at slot 0, so the 7 replaces the removed 5 and does not go into slot 1.
    EXPECT_EQ(run.out, "operation       0   1   first last count\n"
                       "(fresh)       [ . | . ]    -1   -1     0\n"
                       "put 5         [ 5 | . ]     0    0     1\n"
                       "get -> 5      [(5)| . ]     1    0     0\n"
                       "put 7         [ 7 | . ]     0    0     1\n");
    EXPECT_EQ(run.errors, "queue-trace: line 5: unknown operation \"foo\"; the operations are put N, get and print\n"
                          "queue-trace: line 6: get takes no number: \"1\" follows it; the operations are put N, get "
                          "and print\n");
}

// A bad line of standard input: its message, status 1, and no row for it.
struct BadLine {
    const char* name;
    // Without its line end, which the test adds. A std::string and not a C string, because one
    // case contains a NUL.
    std::string line;
    std::string error;
};

const std::string tooLongLine = "the line is longer than 64 characters; " + operations;
const std::string notText = ", a byte that is neither printable ASCII nor a tab; " + operations;
// 3 letters, 60 blanks and 1 digit make 64 characters, the most that a line may have; one more
// makes it too long.
const std::string longestLine = "put" + std::string(60, ' ') + "1";

// The literal with \xc3\xa9 is split before the 7 because a hex escape takes in every hex digit
// that follows it. The NUL case passes its length of 6, as the text would otherwise stop at the
// NUL. Of several bad bytes the message names the first, here \xc3. In the last case the final CR
// joins the added line feed as the line end, and the CR before it is the 65th character.
const std::vector<BadLine> badLines = {
    {"UnknownOperation", "pop", "unknown operation \"pop\"; " + operations},
    {"NumberAfterGet", "get 7", "get takes no number: \"7\" follows it; " + operations},
    {"NumberAfterPrint", "print +7", "print takes no number: \"+7\" follows it; " + operations},
    {"NumberAfterPut", "put 1 2", "put takes one number: \"2\" follows put 1; " + operations},
    {"TwoOperations", "get get", "unexpected \"get\" after the operation; one operation per line: put N, get or print"},
    {"PutOutOfRange", "put -2147483649",
     "put \"-2147483649\": the number is outside the 32-bit range; N must be " + range},
    {"LetterOutsideAscii",
     "put \xc3\xa9"
     "7",
     R"(the line holds "\xc3")" + notText},
    {"Delete", "get\x7f", R"(the line holds "\x7f")" + notText},
    {"CarriageReturnInside", "get\rget", R"(the line holds "\x0d")" + notText},
    {"Nul", std::string("put 1\0", 6), R"(the line holds "\x00")" + notText},
    {"SixtyFiveCharacters", longestLine + "2", tooLongLine},
    // CR LF ends a line, but a CR as the 65th character with more after it is
    // part of the line, which is then too long.
    {"SixtyFifthIsACarriageReturnWithMoreAfterIt", longestLine + "\rx", tooLongLine},
    {"SixtyFifthIsACarriageReturnThenCarriageReturnLineFeed", longestLine + "\r\r", tooLongLine},
};

class TraceBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(TraceBadLine, WritesItsMessageAndNoRow)
{
    const TraceRun run = runTrace({"3"}, GetParam().line + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "queue-trace: line 1: " + GetParam().error + "\n");
    // The fresh row stands because the capacity was good; only the operation was refused, and it
    // leaves no trace in the output.
    EXPECT_EQ(run.out, "operation       0   1   2   first last count\n"
                       "(fresh)       [ . | . | . ]    -1   -1     0\n");
}

INSTANTIATE_TEST_SUITE_P(Lines, TraceBadLine, testing::ValuesIn(badLines), CaseName());

// The message of a line too long gives the limit in the form of its number.
TEST(TraceLines, TheLimitOfALineTakesTheFormOfItsNumber)
{
    struct Count {
        std::size_t characters;
        std::string said;
    };
    // Only 1 takes the singular; 0 takes the plural as 2 and 64 do.
    for (const Count& count :
         {Count{1, "1 character"}, Count{2, "2 characters"}, Count{0, "0 characters"}, Count{64, "64 characters"}}) {
        ringqueue::TextLine message;
        ringqueue::describeTooLong(count.characters, message);
        EXPECT_EQ(std::string(message.text()), "the line is longer than " + count.said + "; " + operations);
    }
}

TEST(TraceLines, CleanInputEndsWithStatusZero)
{
    // The report written under the print row does not count as an error, so the status stays 0.
    const TraceRun run = runTrace({"3"}, "put 1\nprint\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(run.out.find("print         [ 1 | . | . ]     0    0     1\n    Obsahuje 1 objektu"), std::string::npos);
}

TEST(TraceLines, EndOfInputAtOnceShowsTheFreshQueueOnly)
{
    const TraceRun run = runTrace({"1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "operation       0   first last count\n"
                       "(fresh)       [ . ]    -1   -1     0\n");
}

TEST(TraceLines, ALineFarTooLongIsOneBadLine)
{
    const std::string longLine(1 << 20, 'x');
    const TraceRun run = runTrace({"1"}, longLine + "\nput 3\n" + longLine);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "queue-trace: line 1: the line is longer than 64 characters; the operations are put N, get "
                          "and print\n"
                          "queue-trace: line 3: the line is longer than 64 characters; the operations are put N, get "
                          "and print\n");
    EXPECT_NE(run.out.find("put 3 "), std::string::npos);
}

// The longest line line mode takes is 64 characters, without its line end.
TEST(TraceLines, SixtyFourCharactersAreALineAndSixtyFiveAreTooMany)
{
    const std::string longest = "put" + std::string(60, ' ') + "1";
    ASSERT_EQ(longest.size(), 64U);
    const std::string tooLong = "put" + std::string(61, ' ') + "2";
    // The x is the 65th character. The CR belongs to the line end and is not counted, but dropping
    // it does not bring the line back to 64.
    const std::string tooLongEndingInCarriageReturn = longest + "x\r";
    const TraceRun run =
        runTrace({"3"}, longest + "\n" + longest + "\r\n" + tooLong + "\n" + tooLongEndingInCarriageReturn + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "queue-trace: line 3: the line is longer than 64 characters; the operations are put N, get "
                          "and print\n"
                          "queue-trace: line 4: the line is longer than 64 characters; the operations are put N, get "
                          "and print\n");
    // Both lines of 64 characters were run, the one ending in CR LF too, giving two slots with a
    // 1. The row shows "put 1" without the 60 blanks of the input.
    EXPECT_NE(run.out.find("put 1         [ 1 | 1 | . ]"), std::string::npos) << run.out;
}

// Line mode sees one line at a time, so it cannot know the widest value in advance. The 1000
// widens the cells from one character to four, and a new header is written so that the slot
// numbers stand above them again. The cells stay wide for the get, with no third header.
TEST(TraceLines, AWiderValueWidensTheCellsAndRepeatsTheHeader)
{
    const TraceRun run = runTrace({"2"}, "put 7\nput 1000\nget\n");
    EXPECT_EQ(run.out, "operation       0   1   first last count\n"
                       "(fresh)       [ . | . ]    -1   -1     0\n"
                       "put 7         [ 7 | . ]     0    0     1\n"
                       "operation             0      1   first last count\n"
                       "put 1000         [    7 | 1000 ]     0    1     2\n"
                       "get -> 7         [   (7)| 1000 ]     1    1     1\n");
}

TEST(TraceScript, ShowsTheDemonstrationStepByStep)
{
    // Opened as binary so that line ends are compared exactly as they are stored.
    std::ifstream file(TRACE_EXPECTED_DIR "/script.txt", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    // The stream buffer iterators copy every character, blanks included. The braces keep the line
    // from being read as the declaration of a function.
    const std::string expected{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const TraceRun run = runTrace({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.out, expected);
}

} // namespace
