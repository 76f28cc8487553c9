#pragma once

namespace ringqueue {

// queue-trace: runs the command line `arguments` (without the program's
// name) and returns the exit status.
//
//   (none)              the demonstration's script on a queue of ten
//   CAPACITY OP...      the operations given (put N, get, print); 2 if any
//                       argument is bad, before any row is written
//   CAPACITY            one operation per line from standard input; 1 at
//                       the end if any line was bad, else 0
//   --design NAME       anywhere among the others: runs them on the design
//                       of the ring NAME names (designs/design_table.h); 2
//                       for a name missing or unknown
//   --help, -h          the usage, 0
//   --version           the program's name and version, 0
//
// When standard output cannot be written, it stops with one line on
// standard error and the status 3; when standard input cannot be read to its
// end, line mode stops with one line on standard error and the status 4.
int runTrace(int count, const char* const* arguments);

} // namespace ringqueue
