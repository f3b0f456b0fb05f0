#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The children that a state save adds to the parameter-state tree for the
// processor's fields that are no parameters, and the attributes it sets on
// each.
inline const juce::Identifier presetTag { "preset" };
inline const juce::Identifier presetNameAttribute { "name" };
inline const juce::Identifier presetSubdirAttribute { "subdir" };
inline const juce::Identifier changedAttribute { "changed" };
inline const juce::Identifier editorTag { "editor" };
inline const juce::Identifier sizeXAttribute { "sizeX" };
inline const juce::Identifier sizeYAttribute { "sizeY" };
inline const juce::Identifier monoInTag { "monoIn" };
inline const juce::Identifier monoInStateAttribute { "monoInState" };
