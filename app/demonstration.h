#pragma once

namespace ringqueue {

// The demonstration script: one queue of ten is reported empty, filled past
// its capacity, reported and listed, emptied past its end, and then the
// script waits for one non-blank character on standard input. Every step is
// reported on standard output.
void runDemonstration();

} // namespace ringqueue
