#pragma once

#include "circular_queue.h"
#include "messages.h"
#include "operation.h"

namespace ringqueue {

// Runs `operation` on `queue` and says what happened, as queue-demo says it:
// the put's or the get's event, or for a print the queue's report.
void runOperation(CircularQueue& queue, const Operation& operation, MessageSink& out);

// Runs the demonstration's whole script on `queue`, saying every step.
void runScript(CircularQueue& queue, MessageSink& out);

} // namespace ringqueue
