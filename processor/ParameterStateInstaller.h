#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Installs a parsed state or preset as the parameter state, but only when its
// root is the state type (compared ignoring case). A "value" that is not a
// finite number is dropped first, so its parameter takes its default instead
// of NaN or infinity. Returns whether the tree was installed.
bool installParameterState (juce::AudioProcessorValueTreeState& state, const juce::XmlElement& xml);
