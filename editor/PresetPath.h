#pragma once

#include <juce_core/juce_core.h>

// The folder below the base folder that a menu group stands for.
juce::File presetFolder (const juce::String& basePath, const juce::String& folder);

// The file that choosing a preset loads: its name with the preset extension,
// in its folder below the base folder.
juce::File presetFile (const juce::String& basePath, const juce::String& folder, const juce::String& name);

// Whether a file found in a folder's listing is what loading reads for the
// preset it would be listed as: a regular file that presetFile gives back from
// its folder and its name without the extension. The menu lists only such
// files. That leaves out a file named only by the extension, a file whose
// extension is spelt in another case where file names keep their case, and a
// name whose bytes do not survive as text (some that are not UTF-8).
bool isLoadablePresetFile (const juce::File& found, const juce::String& basePath, const juce::String& folder);
