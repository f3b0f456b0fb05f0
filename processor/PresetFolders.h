#pragma once

#include <juce_core/juce_core.h>

// The preset folders below the user's application-data folder, made and
// repaired on demand, with the factory presets unpacked into them.
struct PresetFolders
{
    void initialise();
    void unpackFactoryPresets();
    void restoreDefaultPreset();

    juce::String basePath;
    juce::String userPath;
    juce::String factoryPath;
};
