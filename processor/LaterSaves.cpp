#include "processor/LaterSaves.h"

#include <limits>

#include "processor/ParameterChild.h"
#include "processor/ParameterStateInstaller.h"
#include "processor/PresetText.h"
#include "processor/StateBlockCheck.h"
#include "processor/StateFieldChildren.h"

namespace
{
// JUCE writes a parameter's value as a double: 20 characters at most for the
// values the parameters take ("0.009999999776482582"), a few more below
// 0.001.
const juce::String longestValueText = juce::String::repeatedString ("0", 24);

// Once a file name holds only characters XML can hold, none of them is
// written as a longer reference than U+FFFD is ("&#65533;"), nor is any
// character of one byte ("&quot;").
const juce::String longestFileNameText = juce::String::repeatedString (juce::String::charToString (0xfffd),
                                                                       longestFileNameUnits);

const juce::String longestIntText { std::numeric_limits<int>::min() };
// A flag is written as "0" or "1".
const juce::String longestFlagText { "0" };

// The writer puts a value held as binary data under the attribute's name
// with this in front.
const juce::String base64NamePrefix { "base64:" };

// An attribute that a later save writes: until a state save has written it,
// the live tree holds what it holds now, and a Save As writes that. So its
// text here is what it holds now followed by the longest text that a save
// writes there, which is at least as long as either, with as many escapes.
// A value held as binary data has its longer name made up for too.
void lengthen (juce::ValueTree child, const juce::Identifier& attribute, const juce::String& longestWritten)
{
    const auto& held = child.getProperty (attribute);
    const auto heldText = held.isBinaryData() ? base64NamePrefix + held.toString() : held.toString();
    child.setProperty (attribute, heldText + longestWritten, nullptr);
}

// The child that carries a parameter's "id", made as the parameter-state
// object makes it where there is none.
juce::ValueTree parameterChild (juce::ValueTree& tree, const juce::String& id)
{
    auto child = tree.getChildWithProperty (parameterIdAttribute, id);
    if (! child.isValid())
    {
        child = juce::ValueTree (parameterTag);
        child.setProperty (parameterIdAttribute, id, nullptr);
        tree.appendChild (child, nullptr);
    }
    return child;
}

// The tree as a later save or Save As may write it, at its longest: each
// parameter's value written anew, and the children of the fields with the
// preset name and folder that the install leaves current or any that a later
// preset load or Save As brings.
juce::ValueTree longestSaveOf (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree,
                               const juce::String& presetName, const juce::String& presetSubdir)
{
    auto saved = tree.createCopy();
    for (const auto* parameter : state.processor.getParameters())
        lengthen (parameterChild (saved, static_cast<const juce::AudioProcessorParameterWithID*> (parameter)->paramID),
                  parameterValueAttribute, longestValueText);

    auto preset = saved.getOrCreateChildWithName (presetTag, nullptr);
    lengthen (preset, presetNameAttribute, presetName + longestFileNameText);
    lengthen (preset, presetSubdirAttribute, presetSubdir + longestFileNameText);
    lengthen (preset, changedAttribute, longestIntText);

    auto editor = saved.getOrCreateChildWithName (editorTag, nullptr);
    lengthen (editor, sizeXAttribute, longestIntText);
    lengthen (editor, sizeYAttribute, longestIntText);

    lengthen (saved.getOrCreateChildWithName (monoInTag, nullptr), monoInStateAttribute, longestFlagText);
    return saved;
}

// Whether two trees give every parameter the same value text, each from the
// child that carries its "id" (or neither a child).
bool bindTheSameValues (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree,
                        const juce::ValueTree& other)
{
    for (const auto* parameter : state.processor.getParameters())
    {
        const auto& id = static_cast<const juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        const auto child = tree.getChildWithProperty (parameterIdAttribute, id);
        const auto otherChild = other.getChildWithProperty (parameterIdAttribute, id);
        if (child.isValid() != otherChild.isValid()
            || child.getProperty (parameterValueAttribute) != otherChild.getProperty (parameterValueAttribute))
            return false;
    }
    return true;
}

// What a Save As writes, read as a preset load reads it, must be the same
// setting. The preset text leaves out the line that opens an element named
// like the window's size or the preset's name ("editorX" too): an element
// that holds others, or that carries a parameter's value, would come back as
// another setting.
bool isReadBackAsPreset (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree,
                         const juce::XmlElement& xml)
{
    const auto text = presetTextOf (xml);
    if (presetTextProblem (text).isNotEmpty())
        return false;

    const auto preset = juce::XmlDocument::parse (text);
    if (preset == nullptr)
        return false;

    const auto loaded = parameterStateFrom (state, *preset);
    return loaded.isValid() && bindTheSameValues (state, tree, loaded);
}

// What getStateInformation writes, read as setStateInformation reads it.
bool isReadBackAsState (const juce::XmlElement& xml)
{
    const auto text = xml.toString (juce::XmlElement::TextFormat().singleLine());
    const auto bytes = static_cast<int> (text.getNumBytesAsUTF8());
    return bytes <= maximumStateTextBytes && isStateText (text.toRawUTF8(), bytes);
}
} // namespace

bool laterSavesReadBack (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree,
                         const juce::String& presetNameAfterInstall, const juce::String& presetSubdirAfterInstall)
{
    const auto saved = longestSaveOf (state, tree, presetNameAfterInstall, presetSubdirAfterInstall);
    const auto xml = saved.createXml();
    return xml != nullptr && isReadBackAsState (*xml) && isReadBackAsPreset (state, saved, *xml);
}
