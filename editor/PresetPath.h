#pragma once

#include <juce_core/juce_core.h>

// The file that choosing a preset loads: its name with the preset extension,
// in its folder below the base folder.
juce::File presetFile (const juce::String& basePath, const juce::String& folder, const juce::String& name);
