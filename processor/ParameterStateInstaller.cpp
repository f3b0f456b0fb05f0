#include "processor/ParameterStateInstaller.h"

#include <cmath>

namespace
{
const juce::Identifier valueAttribute { "value" };

// Every child is looked at, not only PARAM ones: the parameter-state object
// binds a parameter to whichever child carries its "id", whatever its tag.
void dropNonFiniteValues (juce::ValueTree& tree)
{
    for (auto child : tree)
    {
        if (! child.hasProperty (valueAttribute))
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
