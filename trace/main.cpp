#include "trace_program.h"

int main(int argc, char** argv)
{
    return ringqueue::runTrace(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv);
}
