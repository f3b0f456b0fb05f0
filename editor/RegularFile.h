#pragma once

#include <juce_core/juce_core.h>

// Whether the path names a regular file, following links. JUCE counts anything
// that is not a folder as a file, but opening a pipe waits for a writer, and a
// device such as /dev/zero never ends: the preset menu lists, loads and
// replaces regular files only.
bool isRegularFile (const juce::File& file);

// Why a path that is not a regular file is neither loaded nor written.
inline const juce::String notARegularFileProblem { "It is not a regular file." };
