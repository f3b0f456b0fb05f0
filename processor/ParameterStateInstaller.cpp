#include "processor/ParameterStateInstaller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "processor/StateFieldChildren.h"
#include "processor/StateMarkup.h"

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

// A tree reads the first of two properties with the same name but writes back
// the last (two attributes of one name, or an attribute and a base-64 one
// that decodes to the same name), so such a tree would be saved as a state
// that restores other values.
bool holdsAPropertyTwice (const juce::ValueTree& tree)
{
    std::vector<juce::String> names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.push_back (tree.getPropertyName (i).toString());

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
        const auto carriesId = [&id] (const juce::ValueTree& child) { return child.getProperty (idAttribute) == id; };
        if (std::count_if (tree.begin(), tree.end(), carriesId) > 1)
            return true;
    }

    return false;
}

// A parameter's new child holds its "id" and its "value".
constexpr int attributesOfANewParameterChild = 2;

struct TreeSize
{
    int elements = 0;
    int attributes = 0;
};

TreeSize sizeOf (const juce::ValueTree& tree)
{
    TreeSize size { 1, tree.getNumProperties() };
    for (const auto& child : tree)
    {
        const auto childSize = sizeOf (child);
        size.elements += childSize.elements;
        size.attributes += childSize.attributes;
    }
    return size;
}

// What the next state save adds to the tree: the PARAM child of every
// parameter without one and the "value" of every parameter that lacks it,
// then the field children and their attributes. A tree that has them all
// gets nothing.
TreeSize addedWhenSaved (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree)
{
    TreeSize added;
    for (const auto* parameter : state.processor.getParameters())
    {
        const auto& id = static_cast<const juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        const auto child = tree.getChildWithProperty (idAttribute, id);
        if (! child.isValid())
        {
            ++added.elements;
            added.attributes += attributesOfANewParameterChild;
        }
        else if (! child.hasProperty (valueAttribute))
        {
            ++added.attributes;
        }
    }

    for (const auto& field : stateFieldChildren())
    {
        const auto child = tree.getChildWithName (field.tag);
        if (! child.isValid())
            ++added.elements;

        for (const auto& attribute : field.attributes)
            if (! child.hasProperty (attribute))
                ++added.attributes;
    }
    return added;
}

// A restore refuses a text with more elements or attributes than the markup
// check allows, so a tree is installed only if the state saved from it stays
// within them.
bool outgrowsMarkupBoundsWhenSaved (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree)
{
    const auto size = sizeOf (tree);
    const auto added = addedWhenSaved (state, tree);
    return size.elements + added.elements > maximumStateElements
           || size.attributes + added.attributes > maximumStateAttributes;
}
} // namespace

bool installParameterState (juce::AudioProcessorValueTreeState& state, const juce::XmlElement& xml)
{
    if (! xml.hasTagName (state.state.getType().toString()))
        return false;

    // The root may be spelt in another case; everything written later must
    // carry the state type as it is.
    const auto parsed = juce::ValueTree::fromXml (xml);
    if (holdsAPropertyTwice (parsed))
        return false;

    juce::ValueTree tree (state.state.getType());
    tree.copyPropertiesAndChildrenFrom (parsed, nullptr);
    if (givesAParameterTwice (state, tree) || outgrowsMarkupBoundsWhenSaved (state, tree))
        return false;

    dropNanValues (tree);
    state.replaceState (tree);
    return true;
}
