/*
 * Keeps the engine's rate-dependent parts in a fixed array and, on each rate change, restarts
 * delay-pool slot numbering before calling each part in the order it was added.
 */
#include "processor/SampleRateRegistry.h"

void SampleRateRegistry::add (IApplySampleRate* item)
{
    if (count >= capacity)
        return;

    items[count] = item;
    count = count + 1;
}

void SampleRateRegistry::applySampleRateToAll (float sampleRate)
{
    // The parts reserve slots during the pass, so restarting at slot 1 first keeps repeated passes
    // from growing the pool size.
    nextFreeSlot = firstSlot;

    for (std::uint32_t i = 0; i < count; ++i)
        items[i]->applySampleRate (sampleRate);
}
