#pragma once

#include <juce_core/juce_core.h>

// The preset that the setting came from, and whether the setting has changed
// since (0 unchanged; 1 changed; 2 restored without knowing), read together.
struct CurrentPreset
{
    juce::String name;
    juce::String folder;
    int changed = 0;
};
