#pragma once

#include <cmath>

#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"

// The IDs of the parameters whose values differ between two processors.
inline juce::StringArray differingValues (AfxProcessor& processor, AfxProcessor& other)
{
    juce::StringArray differing;
    for (auto* parameter : processor.getParameters())
    {
        const auto id = static_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        const float value = processor.parameters.getRawParameterValue (id)->load();
        const float otherValue = other.parameters.getRawParameterValue (id)->load();
        if (value != otherValue && ! (std::isnan (value) && std::isnan (otherValue)))
            differing.add (id);
    }
    return differing;
}

// Gives the target's randomiser the value of the processor's, so that taking
// in the processor's setting does not randomise the target's levels.
inline void matchRandomiser (AfxProcessor& processor, AfxProcessor& target)
{
    target.parameters.getParameter (ramdomBtnId)
        ->setValueNotifyingHost (processor.parameters.getParameter (ramdomBtnId)->getValue());
}

// Saves the processor's state and restores it into the target (normally a new
// processor), as a host does at the next project load, without randomising.
// Gives the IDs of the parameters whose values differ afterwards: none when
// the state restores to the same nine values.
inline juce::StringArray valuesLostInRoundTrip (AfxProcessor& processor, AfxProcessor& target)
{
    matchRandomiser (processor, target);

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    target.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    return differingValues (processor, target);
}
