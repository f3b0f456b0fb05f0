#include "processor/ParameterStateInstaller.h"

#include <cmath>

namespace
{
const juce::Identifier parameterTag { "PARAM" };
const juce::Identifier valueAttribute { "value" };

void dropNonFiniteValues (juce::ValueTree& tree)
{
    for (auto child : tree)
    {
        if (! child.hasType (parameterTag) || ! child.hasProperty (valueAttribute))
            continue;

        const double value = child.getProperty (valueAttribute);
        if (! std::isfinite (value))
            child.removeProperty (valueAttribute, nullptr);
    }
}
} // namespace

bool installParameterState (juce::AudioProcessorValueTreeState& state, const juce::XmlElement& xml)
{
    if (! xml.hasTagName (state.state.getType().toString()))
        return false;

    auto tree = juce::ValueTree::fromXml (xml);
    dropNonFiniteValues (tree);
    state.replaceState (tree);
    return true;
}
