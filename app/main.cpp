#include "demonstration.h"

int main()
{
    ignoreBrokenPipeSignal();
    runDemonstration();
    return 0;
}
