#pragma once

namespace ringqueue {

// The whole of queue-demo: one queue of ten is reported empty, filled past
// its capacity, reported and listed, emptied past its end, every step said
// in Czech on standard output; then it waits for one non-blank character on
// standard input.
void runQueueDemo();

} // namespace ringqueue
