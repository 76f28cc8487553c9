#include "demonstration.h"

#include "circular_queue.h"
#include "console_line.h"
#include "demonstration_script.h"

#include <cstdint>
#include <iostream>

namespace ringqueue {

namespace {

void fill(CircularQueue& queue)
{
    for (std::int32_t value = 0; value < demonstrationAttempts; ++value) {
        if (queue.put(value)) {
            writeConsoleLine("Vlozeno ", value);
        } else {
            writeConsoleLine("Nelze ulozit ", value);
        }
    }
}

void drain(CircularQueue& queue)
{
    for (std::int32_t attempt = 0; attempt < demonstrationAttempts; ++attempt) {
        std::int32_t value = 0;
        if (queue.get(value)) {
            writeConsoleLine("Vybrano ", value);
        } else {
            writeConsoleLine("Nelze vybrat");
        }
    }
}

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
    queue.print();
    fill(queue);
    queue.print();
    drain(queue);
    waitForKey();
}

} // namespace ringqueue
