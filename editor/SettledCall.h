#pragma once

#include <functional>

#include <juce_events/juce_events.h>

// Runs a function on the message thread once its requests have stopped for a
// while: each request starts the wait again.
class SettledCall : private juce::Timer
{
public:
    SettledCall (int quietMilliseconds, std::function<void()> functionToCall)
        : quietMs (quietMilliseconds), function (std::move (functionToCall))
    {
    }

    void request() { startTimer (quietMs); }

private:
    void timerCallback() override
    {
        stopTimer();
        function();
    }

    int quietMs;
    std::function<void()> function;
};
