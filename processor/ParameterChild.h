#pragma once

#include <juce_data_structures/juce_data_structures.h>

// How the parameter-state object keeps a parameter in its tree: a child of
// the root that carries the parameter's ID and its value. It binds a
// parameter to whichever child carries the ID, whatever its tag, and makes
// the children it needs with this tag.
inline const juce::Identifier parameterTag { "PARAM" };
inline const juce::Identifier parameterIdAttribute { "id" };
inline const juce::Identifier parameterValueAttribute { "value" };
