#pragma once

#include <atomic>

#include <juce_core/juce_core.h>

// JUCE's random generator, shared by every thread that randomises: the dice
// on the message thread, and RANDOMIZE automated on the audio thread or on any
// host thread, possibly at the same time. Each draw takes its own step of
// JUCE's generator from one atomic seed with a compare-exchange, so it takes
// no lock and allocates nothing, and a run on one thread draws exactly what a
// juce::Random with that seed draws. A generator per thread would need
// thread-local storage, which allocates on a thread's first use under MinGW
// and in a module loaded with dlopen on glibc.
class LockFreeRandom
{
public:
    explicit LockFreeRandom (juce::int64 initialSeed) noexcept : seed (initialSeed) {}

    // Uniform in [0, 1), as juce::Random::nextFloat.
    float nextFloat() noexcept;

private:
    static_assert (std::atomic<juce::int64>::is_always_lock_free);

    std::atomic<juce::int64> seed;
};
