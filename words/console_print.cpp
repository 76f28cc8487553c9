#include "circular_queue.h"
#include "console_lines.h"
#include "messages.h"
#include "queue_events.h"

namespace ringqueue {

// The queue's report on the console: its event, worded in Czech, a console
// line at a time.
void CircularQueue::print() const
{
    ConsoleLines console;
    CzechLines czech(console);
    sayReport(reportOf(*this), czech);
}

} // namespace ringqueue
