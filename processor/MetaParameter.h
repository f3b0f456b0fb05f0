#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A parameter that hosts should treat as a meta parameter: changing it may
// change others (the randomiser moves the five levels).
template <typename ParameterType>
struct MetaParameter : ParameterType
{
    using ParameterType::ParameterType;

    bool isMetaParameter() const override { return true; }
};
