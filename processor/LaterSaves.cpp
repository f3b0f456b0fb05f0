#include "processor/LaterSaves.h"

#include <limits>

#include "processor/ParameterChild.h"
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

// The longest decimal text of an int.
constexpr int longestIntText = std::numeric_limits<int>::min();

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

// The tree as a later save may write it at its longest: each value it holds
// or is written anew (a value's old text and a new one end to end are longer
// than either, and hold as many escapes), and a preset name and folder, the
// ones left current or any later one, likewise.
juce::ValueTree longestSaveOf (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& tree,
                               const juce::String& presetName, const juce::String& presetSubdir)
{
    auto saved = tree.createCopy();
    for (const auto* parameter : state.processor.getParameters())
    {
        auto child = parameterChild (saved, static_cast<const juce::AudioProcessorParameterWithID*> (parameter)->paramID);
        child.setProperty (parameterValueAttribute, child.getProperty (parameterValueAttribute).toString() + longestValueText, nullptr);
    }

    writeFieldChildren (saved, { presetName + longestFileNameText, presetSubdir + longestFileNameText,
                                 longestIntText, longestIntText, longestIntText, true });
    return saved;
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
    const auto xml = longestSaveOf (state, tree, presetNameAfterInstall, presetSubdirAfterInstall).createXml();
    return xml != nullptr && isReadBackAsState (*xml) && presetTextProblem (presetTextOf (*xml)).isEmpty();
}
