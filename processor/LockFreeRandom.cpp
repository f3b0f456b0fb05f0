/*
 * Draws by stepping a juce::Random from the shared seed, retrying whenever another thread replaced
 * the seed first.
 */
#include "processor/LockFreeRandom.h"

float LockFreeRandom::nextFloat() noexcept
{
    auto current = seed.load (std::memory_order_relaxed);
    for (;;)
    {
        juce::Random step (current);
        const float value = step.nextFloat();
        // The seed orders nothing but itself.
        if (seed.compare_exchange_weak (current, step.getSeed(), std::memory_order_relaxed))
            return value;
    }
}
