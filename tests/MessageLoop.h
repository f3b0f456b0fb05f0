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
