#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Installs a parsed state or preset as the parameter state, but only when its
// root is the state type (compared ignoring case), no element holds one
// attribute twice, no two children carry the "id" of the same parameter, and
// the state saved from it stays within the markup check's bounds on elements
// and attributes. A "value" that reads as NaN is dropped first, so its
// parameter takes its default; an infinite one takes the end of the
// parameter's range. Returns whether the tree was installed.
bool installParameterState (juce::AudioProcessorValueTreeState& state, const juce::XmlElement& xml);
