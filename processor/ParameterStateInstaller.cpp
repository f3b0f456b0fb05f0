#include "processor/ParameterStateInstaller.h"

#include <algorithm>
#include <cmath>

namespace
{
const juce::Identifier valueAttribute { "value" };
const juce::Identifier idAttribute { "id" };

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

// The parameter-state object reads a parameter from the first child that
// carries its "id", but may write it back into another, so a tree that gives
// a parameter twice would be saved as a state that restores other values.
bool givesAParameterTwice (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree)
{
    for (const auto* parameter : state.processor.getParameters())
    {
        const juce::var id { static_cast<const juce::AudioProcessorParameterWithID*> (parameter)->paramID };
        const auto carriesId = [&id] (const juce::ValueTree& child) { return child.getProperty (idAttribute) == id; };
        if (std::count_if (tree.begin(), tree.end(), carriesId) > 1)
            return true;
    }

    return false;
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
    if (givesAParameterTwice (state, tree))
        return false;

    dropNanValues (tree);
    state.replaceState (tree);
    return true;
}
