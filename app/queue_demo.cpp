#include "queue_demo.h"

#include "circular_queue.h"
#include "console_lines.h"
#include "demonstration_script.h"
#include "messages.h"
#include "run_operation.h"

#include <iostream>

namespace ringqueue {

namespace {

// Formatted extraction skips C-locale white space and ends at the first other
// character or at end of input. The character itself is not used, and a
// failed read changes nothing.
void waitForKey()
{
    char key = 0;
    std::cin >> key;
}

} // namespace

void runQueueDemo()
{
    CircularQueue queue(demonstrationCapacity);
    ConsoleLines console;
    CzechLines czech(console);
    runScript(queue, czech);
    waitForKey();
}

} // namespace ringqueue
