#include "demonstration.h"

#include "circular_queue.h"
#include "console_line.h"
#include "demonstration_script.h"
#include "program_output.h"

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

void runDemonstration()
{
    CircularQueue queue(demonstrationCapacity);
    ConsoleLines console;
    runDemonstrationScript(queue, console);
    waitForKey();
}

} // namespace ringqueue
