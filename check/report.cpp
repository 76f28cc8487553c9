/*
 * Puts the outcome of a check into words: a full report, a single line, a build failure's messages
 * or JUnit XML. The full report replays the shown story on a RingTrace for this project's rows,
 * rebuilds the learner's rows from a probed run, and sets the two in columns. The probe is read as
 * a print on the fresh queue, then each operation followed by a print, so operation k sits at step
 * 2k - 1 and the print after it at 2k. In writeBrief and writeJunit a null verdict means that the
 * learner's code did not build.
 */
#include "report.h"

#include "compare.h"
#include "names.h"
#include "ring_trace.h"
#include "text_layout.h"
#include "trace_row.h"
#include "wording.h"

#include <algorithm>
#include <iterator>

namespace ringqueue {

namespace {

// The widest a row may be for the learner's to stand beside it.
constexpr std::size_t besideWidth = 60;

// This project's rows for `story`, as queue-trace writes them, the header
// first.
std::vector<std::string> referenceRows(const History& story)
{
    // The one ring is carried through the whole story: each apply moves it on and returns the row
    // for that operation, after the row of the fresh ring.
    RingTrace ring(story.capacity);
    std::vector<TraceRow> rows{ring.fresh()};
    std::transform(story.operations.begin(), story.operations.end(), std::back_inserter(rows),
                   [&ring](const Operation& operation) { return ring.apply(operation); });
    // One width serves the whole table, so it is settled over every row, starting from the last
    // slot's index, before the header is written.
    std::size_t digits = widthOf(story.capacity - 1);
    for (const TraceRow& row : rows) {
        digits = std::max(digits, widestValueOf(row));
    }
    CollectedLines lines;
    writeHeader(story.capacity, digits, lines);
    for (const TraceRow& row : rows) {
        writeRow(row, digits, lines);
    }
    return lines.lines;
}

// The ring as the learner's print listed it: its slots, then its report
// line; or what it wrote when that is one line.
std::string listedRing(const ObservedStep& print)
{
    // The first line printed is the report and the rest are slots, so the lines "r", "5" and "-"
    // come out as "[ 5 | - ]  r".
    const std::vector<std::string> lines = linesOf(print.output);
    if (lines.size() < 2) {
        return lines.empty() ? std::string() : lines[0];
    }
    std::string ring = "[";
    for (std::size_t slot = 1; slot < lines.size(); ++slot) {
        ring += slot == 1 ? " " : " | ";
        ring += lines[slot];
    }
    return ring + " ]  " + lines[0];
}

// The learner's rows from its probed run: the label from what each
// operation did, the ring from the print after it; the header line empty.
std::vector<std::string> learnerRows(const History& story, const Observed& probe)
{
    // The empty first row stands opposite the reference header, so that both columns have the same
    // step on the same line.
    std::vector<std::string> rows{std::string()};
    // Step 0 is the fresh queue: it has no operation, only the label of a default row and the
    // print at index 0.
    for (std::size_t step = 0; step <= story.operations.size(); ++step) {
        TraceRow row;
        if (step > 0) {
            const Operation& operation = story.operations[step - 1];
            // The third operation is at index 5, with its print at 6.
            const std::size_t at = 2 * step - 1;
            // The probe ended before this operation reported anything, so the row says so and no
            // later rows follow.
            if (at >= probe.steps.size()) {
                rows.push_back(std::string(operationWord(operation.kind)) + "  " + said("(it stopped here)"));
                break;
            }
            row.kind = operation.kind == Operation::Kind::Put   ? TraceRow::Kind::Put
                       : operation.kind == Operation::Kind::Get ? TraceRow::Kind::Get
                                                                : TraceRow::Kind::Print;
            row.accepted = probe.steps[at].done;
            // A put shows the value the story offered; a get shows the value the learner's queue
            // gave back.
            row.value = operation.kind == Operation::Kind::Put ? operation.value : probe.steps[at].value;
        }
        TextLine label;
        writeLabel(row, label);
        std::string text(label.text());
        // The operation may have reported while the print after it did not; the row then keeps its
        // label alone.
        const std::size_t printAt = 2 * step;
        if (printAt < probe.steps.size()) {
            // The ring starts at column 14, or one blank after a longer label: a label of 8
            // characters is filled up to 14, one of 14 becomes 15.
            text.resize(std::max<std::size_t>(text.size() + 1, 14), ' ');
            text += listedRing(probe.steps[printAt]);
        }
        rows.push_back(text);
    }
    return rows;
}

// Two columns of lines, the last of each marked as the step that differs.
void writeColumns(const std::string& leftTitle, const std::vector<std::string>& left, const std::string& rightTitle,
                  const std::vector<std::string>& right, bool markLast, std::ostream& out)
{
    // The left column is as wide as its widest line, title included, measured with columnsOf just
    // as writeLine measures what it pads.
    std::size_t width = columnsOf(leftTitle);
    for (const std::string& line : left) {
        width = std::max(width, columnsOf(line));
    }
    const std::size_t rows = std::max(left.size(), right.size());
    const auto writeLine = [&](const std::string& first, const std::string& second, bool marked) {
        std::string line = marked ? "> " : "  ";
        line += first;
        // Fills up to four columns past the left width: with width 10, a line of 6 columns gets 8
        // blanks. The min keeps the unsigned subtraction from wrapping.
        line.append(width + 4 - std::min(width + 4, columnsOf(first)), ' ');
        // An empty right title means a single column, which gets no second mark.
        line += marked && !rightTitle.empty() ? "> " : "  ";
        line += second;
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out << line << '\n';
    };
    writeLine(leftTitle, rightTitle, false);
    // The shorter column is filled with empty lines. The mark goes on the last line of the longer
    // one, and never on row 0, the header.
    for (std::size_t row = 0; row < rows; ++row) {
        writeLine(row < left.size() ? left[row] : std::string(), row < right.size() ? right[row] : std::string(),
                  markLast && row + 1 == rows && row > 0);
    }
}

void writeRows(const History& story, const Observed* probe, std::ostream& out)
{
    const std::vector<std::string> ours = referenceRows(story);
    // Without a probe an empty run takes its place: the learner's column then has the fresh
    // queue's label and, if the story has operations, the note that it stopped.
    const Observed none{};
    const std::vector<std::string> theirs = learnerRows(story, probe != nullptr ? *probe : none);
    const std::string ourTitle = said("this project's queue (queue-trace)");
    const std::string theirTitle = said("your queue (its print after each step)");
    // The last reference row decides between side by side and one table above the other; the
    // second form passes an empty right side to writeColumns.
    if (columnsOf(ours.back()) <= besideWidth) {
        writeColumns(ourTitle, ours, theirTitle, theirs, true, out);
        return;
    }
    writeColumns(ourTitle, ours, std::string(), {}, true, out);
    out << '\n';
    writeColumns(theirTitle, theirs, std::string(), {}, true, out);
}

// For a story that ends in a print: this project's report beside the
// learner's.
void writePrints(const History& story, const Observed* probe, std::ostream& out)
{
    RingTrace ring(story.capacity);
    for (const Operation& operation : story.operations) {
        ring.apply(operation);
    }
    // The story's own last print, not the extra print the probe makes after it: for three
    // operations, step 5 rather than 6. The story must have an operation, or the subtraction
    // wraps; writeReport checks that first.
    const std::size_t at = 2 * story.operations.size() - 1;
    const std::vector<std::string> theirs =
        probe != nullptr && at < probe->steps.size() ? linesOf(probe->steps[at].output) : std::vector<std::string>();
    out << '\n';
    writeColumns(said("this project's print writes"), reportLines(ring.queue()), said("your print wrote"), theirs,
                 false, out);
}

// Each property's name in the JUnit report, which is not translated.
constexpr Names<Property, propertyCount> propertyNames = {{
    {Property::Put, "put"},
    {Property::Get, "get"},
    {Property::Report, "print's report"},
    {Property::Listing, "print's listing"},
}};
static_assert(namesInOrder(propertyNames, Property::Put, Property::Listing));

// `text` and blanks up to the column of the verdicts, two at least.
std::string padded(std::string text)
{
    constexpr std::size_t verdictColumn = 20;
    const std::size_t columns = columnsOf(text);
    // "put" takes 3 columns and gets 17 blanks. The test comes before the subtraction, so a name
    // wider than the column gets 2 blanks instead of a wrapped count.
    text.append(columns + 2 > verdictColumn ? 2 : verdictColumn - columns, ' ');
    return text;
}

// Whether the only difference is one of layout: no fault, and no property
// but the listing differs.
bool onlyLayout(const Verdict& verdict)
{
    // A property without a difference raises no objection, so this also holds when everything
    // agrees; writeReport asks only once it has a layout difference in hand.
    return !verdict.fault &&
           std::none_of(verdict.differences.begin(), verdict.differences.end(),
                        [](const std::optional<Finding>& difference) { return difference && !difference->layoutOnly; });
}

// A property's name in the report, in the language in use.
std::string shownName(Property property)
{
    // The same words as in propertyNames, but passed through said. With no default case, a
    // compiler can warn when a new property is left out.
    switch (property) {
    case Property::Put:
        return said("put");
    case Property::Get:
        return said("get");
    case Property::Report:
        return said("print's report");
    case Property::Listing:
        return said("print's listing");
    }
    return {};
}

std::string scopeSentence(const CheckedSubject& subject, const Verdict& verdict)
{
    const Scope& scope = subject.scope;
    // The placeholders are numbered so that a translation may reorder them; the values in braces
    // must stay in the order of those numbers.
    std::string text = said("Checked every history of %1$d operations (put, get, print) on queues of 1 to %2$d "
                            "slots, and so every shorter one: %3$d histories.",
                            {static_cast<std::int64_t>(scope.length), scope.largest,
                             static_cast<std::int64_t>(verdict.exhaustiveHistories)});
    if (verdict.randomRan) {
        text += ' ';
        text += said("Then %1$d random histories of %2$d operations on queues of up to %3$d slots (seed %4$d).",
                     {static_cast<std::int64_t>(verdict.randomHistories), static_cast<std::int64_t>(scope.randomLength),
                      scope.randomLargest, static_cast<std::int64_t>(scope.seed)});
    }
    return text;
}

void writeWrappedText(const std::string& text, std::ostream& out)
{
    CollectedLines lines;
    writeWrapped(text, 77, lines);
    for (const std::string& line : lines.lines) {
        out << line << '\n';
    }
}

std::string buildSentence(const CheckedSubject& subject)
{
    // Two whole sentences rather than one with an optional ending, so that each can be translated
    // on its own.
    return subject.built.sanitized
               ? said("Built with %s, C++17, under AddressSanitizer and UndefinedBehaviorSanitizer.",
                      {viewOf(subject.built.compiler)})
               : said("Built with %s, C++17, without sanitizers: the compiler has none.",
                      {viewOf(subject.built.compiler)});
}

std::string missingSentence(const std::string& member)
{
    // Any name not listed before it falls to the last branch and is shown print's declaration.
    const char* expected = member == "constructor"  ? "CircularQueue(int capacity)"
                           : member == "destructor" ? "~CircularQueue()"
                           : member == "put"        ? "bool put(int value)"
                           : member == "get"        ? "bool get(int& value)"
                                                    : "void print()";
    // TRANSLATORS: %1$s is a member of the class (put, get...), %2$s its expected declaration.
    return said("Your CircularQueue has no %1$s, or has one of another type: the interface is %2$s.",
                {viewOf(member), expected});
}

// Serves both attributes and element text, which is why the double quote is replaced as well.
std::string xmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char character : text) {
        switch (character) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would read as -61, fall below
        // 0x20 and be lost from accented text. A carriage return is dropped too.
        default:
            // A control character other than tab and line end is not XML.
            if (static_cast<unsigned char>(character) >= 0x20 || character == '\n' || character == '\t') {
                escaped += character;
            }
        }
    }
    return escaped;
}

void writeCase(const std::string& name, const std::string* failure, const std::string& detail, bool skipped,
               std::ostream& out)
{
    out << R"(  <testcase classname="queue-check" name=")" << xmlEscaped(name) << '"';
    // A case with neither a failure nor a skip has passed and is a single closed element. Below, a
    // failure takes precedence over skipped, and detail is written only with a failure.
    if (failure == nullptr && !skipped) {
        out << "/>\n";
        return;
    }
    out << ">\n";
    if (failure != nullptr) {
        out << "    <failure message=\"" << xmlEscaped(*failure) << "\">" << xmlEscaped(detail) << "</failure>\n";
    } else {
        out << "    <skipped/>\n";
    }
    out << "  </testcase>\n";
}

// The sentence above a story: where it was found, its length, its queue.
std::string storyHeading(const Finding& shown)
{
    // Used twice in each heading: saidCount takes it once to choose between the singular and the
    // plural sentence, and once as the value of %1$d.
    const auto length = static_cast<std::int64_t>(shown.story.operations.size());
    if (shown.fromRandom) {
        return saidCount("A random history shows it, cut after %1$d operation, on a queue of capacity %2$d:",
                         "A random history shows it, cut after %1$d operations, on a queue of capacity %2$d:", length,
                         {length, shown.story.capacity});
    }
    // Tested after fromRandom, so a finding with both flags set is described as a cut random
    // history. With neither set, the story comes from the exhaustive part.
    if (shown.narrowed) {
        // TRANSLATORS: %1$d operations, %2$d the capacity.
        return saidCount("A random history on a larger queue shows it; the shortest story that does, %1$d "
                         "operation on a queue of capacity %2$d:",
                         "A random history on a larger queue shows it; the shortest story that does, %1$d "
                         "operations on a queue of capacity %2$d:",
                         length, {length, shown.story.capacity});
    }
    return saidCount("The shortest story that shows it, %1$d operation on a queue of capacity %2$d:",
                     "The shortest story that shows it, %1$d operations on a queue of capacity %2$d:", length,
                     {length, shown.story.capacity});
}

} // namespace

// Capacity 3 with put 1 and get gives "queue-trace 3 put 1 get", which can be typed as it stands.
std::string traceCommand(const History& story)
{
    return "queue-trace " + historyLine(story);
}

std::string pageLink(const History& story, const std::string& language)
{
    std::string link = "index.html#capacity=" + std::to_string(story.capacity);
    // The same two operations become "&ops=put+1,get"; a story without operations leaves the
    // parameter out.
    if (!story.operations.empty()) {
        link += "&ops=" + operationsText(story, ",", "+");
    }
    return link + "&lang=" + language;
}

// The probe must be a run of the story that verdict.shown() returns, since its steps are matched
// to that story by position. It may be null.
void writeReport(const CheckedSubject& subject, const Verdict& verdict, const Observed* probe, std::ostream& out)
{
    writeWrappedText(buildSentence(subject), out);
    writeWrappedText(scopeSentence(subject, verdict), out);
    out << '\n';
    // The index doubles as the Property value, so the enumerators must run from 0 to propertyCount
    // - 1 in the order of verdict.differences.
    for (std::size_t property = 0; property < propertyCount; ++property) {
        const std::optional<Finding>& difference = verdict.differences[property];
        // The word "only" needs the whole verdict: if the listing differs in layout and get
        // differs too, the listing's line reads "differs in layout", without it.
        out << "  " << padded(shownName(static_cast<Property>(property)))
            << (!difference               ? said("agrees")
                : !difference->layoutOnly ? said("differs")
                : onlyLayout(verdict)     ? said("differs in layout only")
                                          : said("differs in layout"))
            << '\n';
    }
    out << "  " << padded(said("faults")) << (verdict.fault ? said("found") : said("none")) << '\n';
    // Null when there is neither a difference nor a fault to show; the report then ends after one
    // sentence, with no story or commands.
    const Finding* shown = verdict.shown();
    if (shown == nullptr) {
        out << '\n' << said("Your CircularQueue agrees with this project's everywhere.") << '\n';
        return;
    }
    out << '\n';
    const std::size_t length = shown->story.operations.size();
    writeWrappedText(storyHeading(*shown), out);
    out << '\n';
    writeRows(shown->story, probe, out);
    // The two prints are compared in full only when the story ends in one and no fault was found.
    // The length test comes first because back() needs an operation.
    if (!verdict.fault && length > 0 && shown->story.operations.back().kind == Operation::Kind::Print) {
        writePrints(shown->story, probe, out);
    }
    out << '\n';
    writeWrappedText(shown->sentence, out);
    if (verdict.fault && !verdict.faultReport.empty()) {
        out << '\n' << verdict.faultReport << '\n';
    }
    const std::string command = said("Step through it:");
    const std::string page = said("On the page:");
    // Two columns past the wider label, so the command and the page start at the same place in any
    // language.
    const std::size_t column = std::max(columnsOf(command), columnsOf(page)) + 2;
    out << '\n' << command << std::string(column - columnsOf(command), ' ') << traceCommand(shown->story) << '\n';
    out << page << std::string(column - columnsOf(page), ' ') << pageLink(shown->story, subject.language) << '\n';
}

void writeBrief(const CheckedSubject& subject, const Verdict* verdict, std::ostream& out)
{
    out << "queue-check: ";
    // The name of a missing member, when known, is preferred to the first line of the compiler's
    // messages.
    if (verdict == nullptr) {
        out << said("does not build:") << ' '
            << (subject.built.missingMember.empty() ? linesOf(subject.built.firstMessages).front()
                                                    : missingSentence(subject.built.missingMember))
            << '\n';
        return;
    }
    const Finding* shown = verdict->shown();
    if (shown == nullptr) {
        out << said("agrees everywhere") << '\n';
        return;
    }
    out << said("differs:") << ' ' << shown->sentence << " (" << traceCommand(shown->story) << ")\n";
}

void writeBuildFailure(const CheckedSubject& subject, std::ostream& out)
{
    // No compiler ran, so there are no messages to quote, and the advice is about CXX instead of
    // the code.
    if (subject.built.outcome == BuiltHarness::Outcome::NoCompiler) {
        out << said("The compiler %s could not be run; name one in CXX.", {viewOf(subject.built.compiler)}) << '\n';
        return;
    }
    out << said("Your code does not build with %s; its first messages:", {viewOf(subject.built.compiler)}) << "\n\n"
        << subject.built.firstMessages << '\n';
    if (!subject.built.missingMember.empty()) {
        writeWrappedText(missingSentence(subject.built.missingMember), out);
    }
}

void writeJunit(const CheckedSubject& subject, const Verdict* verdict, std::ostream& out)
{
    const bool built = verdict != nullptr;
    // These counts must match the cases written below. A built queue with a fault and a difference
    // in get gives 0 + 1 + 1 = 2; a difference of layout alone counts as a failure as well.
    std::size_t failures = built ? 0 : 1;
    if (built) {
        failures += verdict->fault ? 1 : 0;
        failures += static_cast<std::size_t>(
            std::count_if(verdict->differences.begin(), verdict->differences.end(),
                          [](const std::optional<Finding>& difference) { return difference.has_value(); }));
    }
    // The 2 added to the properties are the "builds" case and the "runs without faults" case.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << R"(<testsuite name="queue-check" tests=")" << propertyCount + 2 << R"(" failures=")" << failures << "\">\n";
    const std::string buildFailure = subject.built.missingMember.empty() ? std::string("does not build")
                                                                         : missingSentence(subject.built.missingMember);
    // The text is prepared either way, but its address is passed only when the build failed, as a
    // null failure is what marks a pass.
    writeCase("builds", built ? nullptr : &buildFailure, subject.built.firstMessages, false, out);
    for (std::size_t property = 0; property < propertyCount; ++property) {
        // Without a verdict this stays null and the case is written as skipped, so the verdict is
        // never read after a failed build.
        const std::optional<Finding>* difference = built ? &verdict->differences[property] : nullptr;
        const bool found = difference != nullptr && difference->has_value();
        writeCase(std::string(nameOf(propertyNames, static_cast<Property>(property))),
                  found ? &(*difference)->sentence : nullptr,
                  found ? traceCommand((*difference)->story) : std::string(), !built, out);
    }
    // built is tested first because verdict is null without it; the faults case is then skipped
    // like the properties.
    const bool faulted = built && verdict->fault.has_value();
    writeCase("runs without faults", faulted ? &verdict->fault->sentence : nullptr,
              faulted ? traceCommand(verdict->fault->story) + "\n" + verdict->faultReport : std::string(), !built, out);
    out << "</testsuite>\n";
}

} // namespace ringqueue
