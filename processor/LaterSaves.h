#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The most characters, of a file or folder name, that a preset name or folder
// taken from a file holds: 255 bytes (Linux) or UTF-16 units (Windows).
constexpr int longestFileNameUnits = 255;

// Whether what the effect writes of a tree, once it is the parameter state,
// reads back: the state that every later save writes, and the preset text
// that a Save As writes, must each pass the check that its reader makes, so
// that nothing the effect takes in leaves it with a state or a preset that it
// refuses.
//
// A save adds to the tree the PARAM children of the parameters that lack one
// and the children of the fields; it may write any parameter's value anew,
// and the preset's name and folder may by then be those that the install
// leaves current or those of any preset file that is loaded or saved later.
// So the check writes the tree with every one of these at its longest.
bool laterSavesReadBack (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree,
                         const juce::String& presetNameAfterInstall, const juce::String& presetSubdirAfterInstall);
