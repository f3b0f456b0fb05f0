/*
 * Sizes the pool to the registry's next free slot, two doubles per slot, and zeroes it; it stays
 * clearing if allocation fails.
 */
#include "processor/DelayPool.h"

#include <algorithm>
#include <new>

void DelayPool::reallocate()
{
    clearing = true;

    const std::uint32_t newSize = registry->getNextFreeSlot();
    const std::size_t numValues = 2 * static_cast<std::size_t> (newSize);

    if (slots == nullptr || newSize != size)
    {
        slots.reset();
        size = 0;
        writeIndex = 0;

        slots.reset (new (std::nothrow) double[numValues]);
        if (slots == nullptr)
            return;

        size = newSize;
    }

    // Writing starts at the top slot because advance moves downward.
    writeIndex = size - 1;
    std::fill (slots.get(), slots.get() + numValues, 0.0);
    clearing = false;
}
