#pragma once

#include "circular_queue.h"
#include "line_sink.h"
#include "operation.h"

namespace ringqueue {

// Runs `operation` on `queue` and writes the lines that queue-demo writes
// for it: "Vlozeno N" or "Nelze ulozit N" for a put, "Vybrano N" or "Nelze
// vybrat" for a get, and the queue's own report for a print.
void applyAndReport(CircularQueue& queue, const Operation& operation, LineSink& out);

// Runs the whole demonstration's script on `queue`, reporting every step.
void runDemonstrationScript(CircularQueue& queue, LineSink& out);

} // namespace ringqueue
