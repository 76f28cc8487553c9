// queue-trace in Czech: its usage, its messages and their plural forms from
// the catalogue that the build made, and its rows the same as in English.

#include "describe.h"
#include "trace_program.h"
#include "translation.h"

#include "case_name.h"
#include "console_capture.h"
#include "czech_locale.h"
#include "trace_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using test_cases::operator<<;

// A test run in Czech, skipped where the locale is not available.
template <typename Base>
class Czech : public Base {
protected:
    void SetUp() override
    {
        if (!czechLocale.isAvailable()) {
            GTEST_SKIP() << CzechLocale::unavailable;
        }
    }

private:
    CzechLocale czechLocale;
};

using InCzech = Czech<testing::Test>;

// The columns a line of UTF-8 takes: its characters.
std::size_t columnsOf(const std::string& line)
{
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char character) {
        return (static_cast<unsigned char>(character) & 0xC0U) != 0x80U;
    }));
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A command line or a line of standard input that queue-trace refuses, and
// its message in Czech.
struct CzechMessage {
    const char* name;
    std::vector<const char*> arguments;
    std::string input;
    int status;
    std::string message;
};

// Czech keeps a one-letter word on the line of the word after it.
const std::string noBreakSpace = "\xC2\xA0";
const std::string operations = "; operace jsou put N, get a" + noBreakSpace + "print";
const std::string range = "celé číslo od -2147483648 do 2147483647";
const std::string designs = "; návrhy jsou count, one-slot-empty, full-flag, drifting-array, no-wrap-of-last, "
                            "no-wrap-of-first, full-test-above-capacity, first-not-advanced, "
                            "restart-not-at-slot-zero, count-not-decremented";

const std::vector<CzechMessage> czechMessages = {
    {"UnknownOperation", {"3", "pop"}, "", 2, "neznámá operace „pop“" + operations},
    {"OperationInOneArgument",
     {"3", "put 1"},
     "",
     2,
     "neznámá operace „put 1“: na příkazovém řádku je každé slovo samostatným argumentem, operace se nepíše do "
     "uvozovek" +
         operations},
    {"PutWithoutNumber", {"3", "put"}, "", 2, "operace put potřebuje číslo: put N, kde N je " + range},
    {"PutNotANumber", {"3", "put", "x"}, "", 2, "put „x“: N musí být " + range},
    {"PutOutOfRange",
     {"3", "put", "2147483648"},
     "",
     2,
     "put „2147483648“: číslo je mimo 32bitový rozsah; N musí být " + range},
    // The translation puts the values in an order of its own.
    {"ExtraWordAfterPut",
     {"3", "put", "1", "2"},
     "",
     2,
     "operace put přijímá jen jedno číslo: za put 1 následuje ještě „2“" + operations},
    {"NumberAfterGet", {"3", "get", "5"}, "", 2, "operace get nemá žádný argument: za ní následuje „5“" + operations},
    {"CapacityNotANumber",
     {"ten"},
     "",
     2,
     "kapacita „ten“ není číslo: kapacita, celé číslo od 1 do 64, se píše jako první, před operacemi; viz queue-trace "
     "--help"},
    {"CapacityZero", {"0", "get"}, "", 2, "kapacita „0“ není celé číslo od 1 do 64; viz queue-trace --help"},
    {"UnknownOption",
     {"-v"},
     "",
     2,
     "neznámý přepínač „-v“; přepínače jsou --help (nebo -h) a" + noBreakSpace + "--version"},
    {"UnknownDesign", {"--design", "kruh", "3"}, "", 2, "neznámý návrh „kruh“" + designs},
    {"DesignWithoutItsName", {"3", "--design"}, "", 2, "za přepínačem --design chybí název návrhu" + designs},
    {"LongWordShortened",
     {"3", "abcdefghijklmnopqrstuvwxyz"},
     "",
     2,
     "neznámá operace „abcdefghijklmnopqrstuvwx“…" + operations},
    {"ControlByteShownEscaped", {"3", "g\x1b"}, "", 2, R"(neznámá operace „g\x1b“)" + operations},
    {"TwoOperationsOnALine",
     {"3"},
     "get get\n",
     1,
     "řádek 1: nečekané slovo „get“ za operací; na řádek patří jedna operace: put N, get nebo print"},
    {"LineTooLong",
     {"3"},
     "put 1\n" + std::string(65, 'x') + "\n",
     1,
     "řádek 2: řádek je delší než 64 znaků" + operations},
    {"ByteOutsideAscii",
     {"3"},
     "put \xc3\xa9\n",
     1,
     R"(řádek 1: řádek obsahuje „\xc3“, bajt, který není ani tisknutelný znak ASCII, ani tabulátor)" + operations},
};

class TraceCzechMessage : public Czech<testing::TestWithParam<CzechMessage>> {};

// The message in Czech, the status and the rows as in English.
TEST_P(TraceCzechMessage, SaysWhatWasWrongInCzech)
{
    const CzechMessage& message = GetParam();
    const TraceRun run = runTrace(message.arguments, message.input);
    EXPECT_EQ(run.status, message.status);
    EXPECT_EQ(run.errors, "queue-trace: " + message.message + "\n");
    ringqueue::useLanguageOf("C");
    const TraceRun english = runTrace(message.arguments, message.input);
    EXPECT_EQ(run.out, english.out);
}

INSTANTIATE_TEST_SUITE_P(Messages, TraceCzechMessage, testing::ValuesIn(czechMessages), CaseName());

// A line longer than the longest says how many characters in the form that
// Czech gives the number: 1 znak, 2 to 4 znaky, 5 and more znaků.
struct PluralCase {
    const char* name;
    std::size_t count;
    std::string message;
};

const std::vector<PluralCase> pluralCases = {
    {"One", 1, "řádek je delší než 1 znak"},
    {"Two", 2, "řádek je delší než 2 znaky"},
    {"Four", 4, "řádek je delší než 4 znaky"},
    {"Five", 5, "řádek je delší než 5 znaků"},
    {"Zero", 0, "řádek je delší než 0 znaků"},
    {"Twelve", 12, "řádek je delší než 12 znaků"},
    {"TheLongestLine", 64, "řádek je delší než 64 znaků"},
};

class TraceCzechPlural : public Czech<testing::TestWithParam<PluralCase>> {};

TEST_P(TraceCzechPlural, GivesTheNumberItsForm)
{
    ringqueue::TextLine message;
    ringqueue::describeTooLong(GetParam().count, message);
    EXPECT_EQ(std::string(message.text()), GetParam().message + operations);
}

INSTANTIATE_TEST_SUITE_P(Counts, TraceCzechPlural, testing::ValuesIn(pluralCases), CaseName());

// Every message of the template that says a number (msgid_plural) has
// Czech's three forms, each its own: for 1; for 2, 3 and 4; for 0 and 5 up.
// A catalogue whose plural forms are English's, or a translation that
// repeats one form, fails here whatever the message.
struct PluralMessage {
    std::string singular;
    std::string plural;
};

// The text of a quoted string of a catalogue, as in "a \"b\"\n".
std::string unquoted(const std::string& quoted)
{
    std::string text;
    for (std::size_t position = 1; position + 1 < quoted.size(); ++position) {
        char character = quoted[position];
        if (character == '\\' && position + 2 < quoted.size()) {
            character = quoted[++position];
            character = character == 'n' ? '\n' : character == 't' ? '\t' : character;
        }
        text += character;
    }
    return text;
}

std::vector<PluralMessage> pluralMessagesOfTheTemplate()
{
    std::ifstream file(SOURCE_DIR "/po/queue-trace.pot", std::ios::binary);
    std::vector<PluralMessage> messages;
    std::string* continued = nullptr;
    std::string singular;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("msgid \"", 0) == 0) {
            singular = unquoted(line.substr(6));
            continued = &singular;
        } else if (line.rfind("msgid_plural \"", 0) == 0) {
            messages.push_back({singular, unquoted(line.substr(13))});
            continued = &messages.back().plural;
        } else if (line.rfind('"', 0) == 0 && continued != nullptr) {
            *continued += unquoted(line);
        } else {
            continued = nullptr;
        }
    }
    return messages;
}

TEST_F(InCzech, EveryMessageThatSaysANumberHasCzechsThreeForms)
{
    const std::vector<PluralMessage> messages = pluralMessagesOfTheTemplate();
    ASSERT_FALSE(messages.empty()) << "no message of po/queue-trace.pot says a number";
    for (const PluralMessage& message : messages) {
        const auto form = [&message](std::uint64_t count) {
            return std::string(ringqueue::translatedPlural(message.singular.c_str(), message.plural.c_str(), count));
        };
        const std::string one = form(1);
        const std::string few = form(2);
        const std::string many = form(5);
        EXPECT_NE(one, message.singular) << "not translated: " << message.singular;
        EXPECT_NE(one, few) << message.singular;
        EXPECT_NE(few, many) << message.singular;
        EXPECT_NE(one, many) << message.singular;
        for (const std::uint64_t count : {3U, 4U}) {
            EXPECT_EQ(form(count), few) << count << ": " << message.singular;
        }
        for (const std::uint64_t count : {0U, 6U, 11U, 12U, 21U, 22U, 100U}) {
            EXPECT_EQ(form(count), many) << count << ": " << message.singular;
        }
    }
}

TEST_F(InCzech, TheUsageIsCzechAndFitsAnEightyColumnTerminal)
{
    const TraceRun run = runTrace({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.out.rfind("Použití: queue-trace ", 0), 0U) << run.out;
    // The operations by their words, and the longest line in the form of
    // its number, wherever the paragraph's lines break.
    std::string oneLine = run.out;
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    for (const std::string text :
         {"zadané operace: put N, get, print ", "Operace print ukáže", "řádek smí mít nejvýše 64 znaků:"}) {
        EXPECT_NE(oneLine.find(text), std::string::npos) << "no \"" << text << "\" in\n" << run.out;
    }
    // The rows stay English, as the manual page says, in a line of its own.
    EXPECT_NE(run.out.find("\nZáhlaví tabulky a" + noBreakSpace + "slova operací jsou vždy anglicky.\n"),
              std::string::npos)
        << run.out;
    for (const std::string& line : linesOf(run.out)) {
        EXPECT_LE(columnsOf(line), 80U) << line;
    }
}

// The phrases of a text: its runs of two words or more between punctuation
// marks and line ends, each with its blanks as one blank.
std::vector<std::string> phrasesOf(const std::string& text)
{
    std::vector<std::string> phrases;
    std::string phrase;
    std::size_t words = 0;
    bool inWord = false;
    for (const char character : text + "\n") {
        if (std::string_view(".,;:()\n").find(character) != std::string_view::npos) {
            if (words >= 2) {
                phrases.push_back(phrase);
            }
            phrase.clear();
            words = 0;
            inWord = false;
        } else if (character == ' ') {
            inWord = false;
        } else {
            if (!inWord) {
                phrase += words > 0 ? " " : "";
                ++words;
            }
            inWord = true;
            phrase += character;
        }
    }
    return phrases;
}

// Every phrase of the usage is worded in Czech: none is left as in English
// but the command language, put N, which stays as it is typed.
TEST_F(InCzech, NoPhraseOfTheUsageIsLeftInEnglish)
{
    std::string czechPhrases;
    for (const std::string& phrase : phrasesOf(runTrace({"--help"}).out)) {
        czechPhrases += "|" + phrase + "|";
    }
    ringqueue::useLanguageOf("C");
    const std::vector<std::string> englishPhrases = phrasesOf(runTrace({"--help"}).out);
    ASSERT_GT(englishPhrases.size(), 10U);
    for (const std::string& phrase : englishPhrases) {
        if (phrase != "put N") {
            EXPECT_EQ(czechPhrases.find("|" + phrase + "|"), std::string::npos) << "left in English: " << phrase;
        }
    }
}

// The rows are data: the same in Czech as in English, for the script, for
// operations given and for operations read.
TEST_F(InCzech, TheRowsAreTheSameAsInEnglish)
{
    const std::vector<std::vector<const char*>> commands = {
        {}, {"3", "put", "1", "put", "2", "put", "3", "put", "4", "get", "print"}, {"2"}};
    const std::string input = "put -7\nprint\nget\nget\n";
    std::vector<std::string> czechRows;
    for (const std::vector<const char*>& command : commands) {
        const TraceRun run = runTrace(command, input);
        EXPECT_EQ(run.status, 0);
        czechRows.push_back(run.out);
    }
    ringqueue::useLanguageOf("C");
    for (std::size_t index = 0; index < commands.size(); ++index) {
        EXPECT_EQ(czechRows[index], runTrace(commands[index], input).out) << "command " << index;
    }
}

// A stream buffer that refuses every write, as a full disk does.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type /*character*/) override
    {
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char* /*text*/, std::streamsize /*count*/) override
    {
        errno = ENOSPC;
        return 0;
    }
};

// A stream buffer that cannot be read, as a directory cannot.
class DirectoryInput : public std::streambuf {
protected:
    int_type underflow() override
    {
        errno = EISDIR;
        return traits_type::eof();
    }
};

// The messages of a failed write and a failed read in Czech, the system's
// reason in the language of the locale too.
TEST_F(InCzech, AFailedWriteOrReadIsSaidInCzech)
{
    FullDisk fullDisk;
    DirectoryInput directory;
    {
        const ConsoleCapture console;
        std::streambuf* const captured = std::cout.rdbuf(&fullDisk);
        const std::vector<const char*> arguments = {"--version"};
        EXPECT_EQ(ringqueue::runTrace(1, arguments.data()), 3);
        std::cout.rdbuf(captured);
        EXPECT_EQ(console.errorText(), "queue-trace: nelze zapisovat na standardní výstup: " +
                                           std::generic_category().message(ENOSPC) + "\n");
    }
    const ConsoleCapture console;
    std::streambuf* const captured = std::cin.rdbuf(&directory);
    const std::vector<const char*> arguments = {"3"};
    EXPECT_EQ(ringqueue::runTrace(1, arguments.data()), 4);
    std::cin.rdbuf(captured);
    EXPECT_EQ(console.errorText(),
              "queue-trace: nelze číst standardní vstup: " + std::generic_category().message(EISDIR) + "\n");
}

} // namespace
