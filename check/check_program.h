#pragma once

namespace ringqueue {

// queue-check: checks the learner's CircularQueue that the command line
// `arguments` (without the program's name) names, and returns the exit
// status: 0 when it agrees with this project's queue everywhere, 1 when it
// differs or faults, 2 when it does not build, 3 for a bad command line.
int runCheck(int count, const char* const* arguments);

} // namespace ringqueue
