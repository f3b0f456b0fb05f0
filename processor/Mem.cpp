#include "processor/Mem.h"

#include <cmath>

namespace
{
constexpr float referenceRate = 48000.0f;
}

void Mem::applySampleRate (float sampleRate)
{
    start = registry->getNextFreeSlot();
    // Single precision throughout: the product, the quotient and the ceiling.
    length = static_cast<std::uint32_t> (std::ceil ((sampleRate * lengthAt48k) / referenceRate));
    end = start + length;
    registry->setNextFreeSlot (end + 1);
}
