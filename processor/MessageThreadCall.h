#pragma once

#include <functional>

#include <juce_events/juce_events.h>

// A function that any thread may ask the message thread to run soon. Requests
// made while one is still pending are merged into it; one pending when the
// object is destroyed is dropped.
class MessageThreadCall : public juce::AsyncUpdater
{
public:
    explicit MessageThreadCall (std::function<void()> functionToCall) : function (std::move (functionToCall)) {}

    void handleAsyncUpdate() override { function(); }

private:
    std::function<void()> function;
};
