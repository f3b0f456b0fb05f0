#pragma once

#include <juce_events/juce_events.h>

// Makes the effect believe it runs inside the standalone program, which it
// recognises by JUCE's application factory being set.
struct ScopedStandaloneProgram
{
    ScopedStandaloneProgram() { juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; }; }
    ~ScopedStandaloneProgram() { juce::JUCEApplicationBase::createInstance = previous; }

    juce::JUCEApplicationBase::CreateInstanceFunction previous = juce::JUCEApplicationBase::createInstance;
};
