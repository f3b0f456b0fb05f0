#pragma once

#include <juce_core/juce_core.h>

// The user's application-data folder, the parent of the preset folders.
// An empty File when the system cannot name it.
juce::File getUserAppDataFolder();
