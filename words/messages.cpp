/*
 * Turns queue events into messages, a phrase with its numbers, and messages into text. The say
 * functions choose phrases and send them to a sink in order. CzechLines is one such sink: it words
 * each message and passes on the finished line.
 */
#include "messages.h"

#include <cstddef>

namespace ringqueue {

void sayPut(const PutEvent& put, MessageSink& out)
{
    out.message({put.accepted ? Phrase::Inserted : Phrase::CannotStore, {put.value, 0}});
}

void sayGet(const GetEvent& got, MessageSink& out)
{
    // A refused get still passes its value, but that phrase has no mark, so the number is not
    // printed.
    out.message({got.accepted ? Phrase::TakenOut : Phrase::CannotTakeOut, {got.value, 0}});
}

void sayReport(const ReportEvent& report, MessageSink& out)
{
    if (!report.hasStorage) {
        return;
    }
    if (report.count == 0) {
        out.message({Phrase::QueueEmpty, {}});
        return;
    }
    out.message({Phrase::Contains, {report.count, report.freeSlots}});
    // Storage order, every slot, occupied or not.
    for (std::int32_t slot = 0; slot < report.capacity; ++slot) {
        out.message({Phrase::SlotValue, {report.slots[slot], slot}});
    }
}

void word(const Message& said, Language language, TextLine& out)
{
    const std::string_view text = textOf(said.phrase, language);
    std::size_t done = 0;
    for (std::size_t mark = text.find('{'); mark != std::string_view::npos; mark = text.find('{', done)) {
        out.add(text.substr(done, mark - done));
        // Marks must be exactly three characters: in "Obsahuje {0} objektu", mark is 9 and copying
        // resumes at 12.
        out.addNumber(said.numbers[text[mark + 1] == '0' ? 0 : 1]);
        done = mark + 3; // past "{0}" or "{1}"
    }
    out.add(text.substr(done));
}

void CzechLines::message(const Message& said)
{
    TextLine line;
    word(said, Language::Czech, line);
    // The view points into the local buffer, so it is valid only during this call.
    out.line(line.text());
}

} // namespace ringqueue
