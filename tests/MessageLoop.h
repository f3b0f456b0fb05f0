#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's own step of its message loop, which the tests run by hand: modal
// loops, and with them MessageManager::runDispatchLoopUntil, are off.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Delivers every message posted so far, and those that they post in turn.
inline void runMessageLoopUntilIdle()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

// Runs the message loop for a while: long enough for the window to act on a
// size from the host once that size has settled.
inline void runMessageLoopAWhile()
{
    constexpr juce::uint32 whileMs = 600;
    const auto end = juce::Time::getMillisecondCounter() + whileMs;
    while (juce::Time::getMillisecondCounter() < end)
    {
        runMessageLoopUntilIdle();
        juce::Thread::sleep (1);
    }
    runMessageLoopUntilIdle();
}
