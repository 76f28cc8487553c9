#pragma once

// The demonstration script: one queue of ten is reported empty, filled past
// its capacity, reported and listed, emptied past its end, and then the
// script waits for one non-blank character on standard input. Every step is
// reported on standard output.
void runDemonstration();

// Keeps a write to a pipe whose reader has gone from killing the process,
// on platforms that have such a signal; the failed write is then just a
// failed write, which the program ignores like any other.
void ignoreBrokenPipeSignal();
