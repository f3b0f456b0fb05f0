#include "processor/ParameterStateInstaller.h"

#include <cmath>

namespace
{
const juce::Identifier valueAttribute { "value" };

// Every child is looked at, not only PARAM ones: the parameter-state object
// binds a parameter to whichever child carries its "id", whatever its tag.
// Infinities are left to the parameters' own clamp, which gives an end of the
// range; NaN would pass that clamp.
void dropNanValues (juce::ValueTree& tree)
{
    for (auto child : tree)
    {
        if (! child.hasProperty (valueAttribute))
            continue;

        const double value = child.getProperty (valueAttribute);
        if (std::isnan (value))
            child.removeProperty (valueAttribute, nullptr);
    }
}
} // namespace

bool installParameterState (juce::AudioProcessorValueTreeState& state, const juce::XmlElement& xml)
{
    if (! xml.hasTagName (state.state.getType().toString()))
        return false;

    // The root may be spelt in another case; everything written later must
    // carry the state type as it is.
    juce::ValueTree tree (state.state.getType());
    tree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (xml), nullptr);
    dropNanValues (tree);
    state.replaceState (tree);
    return true;
}
