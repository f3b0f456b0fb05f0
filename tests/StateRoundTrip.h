#pragma once

#include <cmath>

#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"

// Saves the processor's state and restores it into the target (normally a new
// processor), as a host does at the next project load. The target's
// randomiser is first given the saved one's value, so that the restore does
// not randomise the levels. Gives the IDs of the parameters whose values
// differ afterwards: none when the state restores to the same nine values.
inline juce::StringArray valuesLostInRoundTrip (AfxProcessor& processor, AfxProcessor& target)
{
    target.parameters.getParameter (ramdomBtnId)
        ->setValueNotifyingHost (processor.parameters.getParameter (ramdomBtnId)->getValue());

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    target.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    juce::StringArray lost;
    for (auto* parameter : processor.getParameters())
    {
        const auto id = static_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        const float saved = processor.parameters.getRawParameterValue (id)->load();
        const float restored = target.parameters.getRawParameterValue (id)->load();
        if (saved != restored && ! (std::isnan (saved) && std::isnan (restored)))
            lost.add (id);
    }
    return lost;
}
