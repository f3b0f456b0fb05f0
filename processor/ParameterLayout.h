#pragma once

#include <juce_core/juce_core.h>

// Value-to-text functions of the two filter choices; an index outside the
// list gives the empty text.
juce::String lpfChoiceToText (int index, int maximumLength);
juce::String hpfChoiceToText (int index, int maximumLength);
