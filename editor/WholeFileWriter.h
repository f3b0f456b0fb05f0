#pragma once

#include <juce_core/juce_core.h>

// Writes text (its UTF-8 bytes) as the whole content of a file, all or
// nothing: the text goes into a temporary file beside the target, which
// replaces the target only once every byte was written. On failure the target
// is left as it was and the result says why. A link is written through: the
// file it points to is replaced, and the link stays.
juce::Result writeWholeFile (const juce::File& file, const juce::String& text);
