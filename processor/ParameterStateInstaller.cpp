#include "processor/ParameterStateInstaller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "processor/ParameterChild.h"

namespace
{
// Every child is looked at, not only PARAM ones: the parameter-state object
// binds a parameter to whichever child carries its "id", whatever its tag.
// Infinities are left to the parameters' own clamp, which gives an end of the
// range; NaN would pass that clamp.
void dropNanValues (juce::ValueTree& tree)
{
    for (auto child : tree)
    {
        if (! child.hasProperty (parameterValueAttribute))
            continue;

        const double value = child.getProperty (parameterValueAttribute);
        if (std::isnan (value))
            child.removeProperty (parameterValueAttribute, nullptr);
    }
}

// A tree reads the first of two properties with the same name but writes back
// the last (two attributes of one name, or an attribute and a base-64 one
// that decodes to the same name), so such a tree would be saved as a state
// that restores other values.
bool holdsAPropertyTwice (const juce::ValueTree& tree)
{
    // Names are pooled: one name, one address, whatever its length.
    std::vector<const char*> names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.push_back (tree.getPropertyName (i).getCharPointer().getAddress());

    std::sort (names.begin(), names.end());
    if (std::adjacent_find (names.begin(), names.end()) != names.end())
        return true;

    return std::any_of (tree.begin(), tree.end(), holdsAPropertyTwice);
}

// The parameter-state object reads a parameter from the first child that
// carries its "id", but may write it back into another, so a tree that gives
// a parameter twice would be saved as a state that restores other values.
bool givesAParameterTwice (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree)
{
    for (const auto* parameter : state.processor.getParameters())
    {
        const juce::var id { static_cast<const juce::AudioProcessorParameterWithID*> (parameter)->paramID };
        const auto carriesId = [&id] (const juce::ValueTree& child) { return child.getProperty (parameterIdAttribute) == id; };
        if (std::count_if (tree.begin(), tree.end(), carriesId) > 1)
            return true;
    }

    return false;
}

} // namespace

juce::ValueTree parameterStateFrom (const juce::AudioProcessorValueTreeState& state, const juce::XmlElement& xml)
{
    if (! xml.hasTagName (state.state.getType().toString()))
        return {};

    // The root may be spelt in another case; everything written later must
    // carry the state type as it is.
    const auto parsed = juce::ValueTree::fromXml (xml);
    if (holdsAPropertyTwice (parsed))
        return {};

    juce::ValueTree tree (state.state.getType());
    tree.copyPropertiesAndChildrenFrom (parsed, nullptr);
    if (givesAParameterTwice (state, tree))
        return {};

    return tree;
}

void installParameterState (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree)
{
    dropNanValues (tree);
    state.replaceState (tree);
}
