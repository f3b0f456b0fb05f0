#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A parsed state or preset as a tree that installParameterState may install,
// or an invalid tree when it is refused: its root is not the state type
// (compared ignoring case), an element holds one attribute twice, or two
// children carry the "id" of the same parameter. Each of these would be
// saved back as a state that restores other values.
juce::ValueTree parameterStateFrom (const juce::AudioProcessorValueTreeState& state, const juce::XmlElement& xml);

// Installs a tree from parameterStateFrom as the parameter state. A "value"
// that reads as NaN is dropped first, so its parameter takes its default; an
// infinite one takes the end of the parameter's range.
void installParameterState (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree);
