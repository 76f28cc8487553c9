/*
 * Carries out queue operations by passing each try call's result, or the queue's report, straight
 * to the matching say function.
 */
#include "run_operation.h"

#include "demonstration_script.h"
#include "queue_events.h"

namespace ringqueue {

void runOperation(CircularQueue& queue, const Operation& operation, MessageSink& out)
{
    // A kind without a case here would do nothing and say nothing.
    switch (operation.kind) {
    case Operation::Kind::Put:
        sayPut(tryPut(queue, operation.value), out);
        break;
    case Operation::Kind::Get:
        sayGet(tryGet(queue), out);
        break;
    case Operation::Kind::Print:
        sayReport(reportOf(queue), out);
        break;
    }
}

void runScript(CircularQueue& queue, MessageSink& out)
{
    // Steps share one queue, so their order decides each result.
    for (const Operation& operation : demonstrationScript) {
        runOperation(queue, operation, out);
    }
}

} // namespace ringqueue
