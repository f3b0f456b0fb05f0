#include "processor/BandLoops.h"

// Compiled for every x86-64 processor, as it decides which loops may run.
// GCC's and Clang's checks also ask the operating system, through XGETBV,
// whether it saves the vector registers these features use.

bool bandQuadsSupported()
{
    // Needed only before static constructors have run; harmless after.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx");
}

bool bandOctetsSupported()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq") && __builtin_cpu_supports ("avx512vl");
}

BandLoop widestBandLoop()
{
    if (bandOctetsSupported())
        return runBandOctets;
    return bandQuadsSupported() ? runBandQuads : runBandPairs;
}
