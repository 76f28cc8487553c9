/*
 * Runs operations on a queue and sends the outcome of each put or get to a line sink in Czech; the
 * script's steps go one by one through the same single-operation function.
 */
#include "program_output.h"

#include "demonstration_script.h"

#include <cstdint>

namespace ringqueue {

namespace {

void reportPut(CircularQueue& queue, std::int32_t value, LineSink& out)
{
    TextLine line;
    // The put itself runs here: with 0 to 9 filling ten slots, offering 10 gives "Nelze ulozit
    // 10".
    line.add(queue.put(value) ? "Vlozeno " : "Nelze ulozit ");
    line.addNumber(value);
    out.line(line.text());
}

void reportGet(CircularQueue& queue, LineSink& out)
{
    std::int32_t value = 0;
    // Without this return, a refused get would report the initial 0 as a removed element.
    if (!queue.get(value)) {
        out.line("Nelze vybrat");
        return;
    }
    TextLine line;
    line.add("Vybrano ");
    line.addNumber(value);
    out.line(line.text());
}

} // namespace

void applyAndReport(CircularQueue& queue, const Operation& operation, LineSink& out)
{
    switch (operation.kind) {
    case Operation::Kind::Put:
        reportPut(queue, operation.value, out);
        break;
    case Operation::Kind::Get:
        reportGet(queue, out);
        break;
    case Operation::Kind::Print:
        queue.report(out);
        break;
    }
}

// Given an empty queue of demonstrationCapacity slots, just the eleventh put and the eleventh get
// are refused.
void runDemonstrationScript(CircularQueue& queue, LineSink& out)
{
    for (const Operation& operation : demonstrationScript) {
        applyAndReport(queue, operation, out);
    }
}

} // namespace ringqueue
