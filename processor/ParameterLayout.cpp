/*
 * Builds the nine parameters of the tree state. There are two switches that start off, and five
 * levels from 0 to 100 that start at 50 and are marked as meta parameters. There are also two
 * choices that start at index 0, with their text taken from the choice lists.
 */
#include "processor/ParameterLayout.h"

#include "processor/AfxProcessor.h"
#include "processor/MetaParameter.h"
#include "processor/SharedConstants.h"

namespace
{
constexpr int parameterVersionHint = 0;
constexpr float levelMinimum = 0.0f;
constexpr float levelMaximum = 100.0f;
constexpr float levelDefault = 50.0f;

juce::String choiceText (const juce::StringArray& choices, int index)
{
    // A negative index, or one past the end of the list, gives the empty text.
    return juce::isPositiveAndBelow (index, choices.size()) ? choices[index] : juce::String();
}

std::unique_ptr<juce::AudioParameterBool> makeSwitch (const juce::String& id, const juce::String& name)
{
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, parameterVersionHint }, name, false);
}

std::unique_ptr<juce::RangedAudioParameter> makeLevel (const juce::String& id, const juce::String& name)
{
    return std::make_unique<MetaParameter<juce::AudioParameterFloat>> (juce::ParameterID { id, parameterVersionHint },
                                                                       name, levelMinimum, levelMaximum, levelDefault);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoice (const juce::String& id, const juce::String& name,
                                                        const juce::StringArray& choices,
                                                        juce::String (*toText) (int, int))
{
    // The empty label and the value-to-text function set how the choice is shown as text.
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, parameterVersionHint }, name, choices, 0,
                                                         juce::AudioParameterChoiceAttributes().withLabel ({}).withStringFromValueFunction (toText));
}
} // namespace

juce::String lpfChoiceToText (int index, int) { return choiceText (lpfChoices, index); }
juce::String hpfChoiceToText (int index, int) { return choiceText (hpfChoices, index); }

juce::AudioProcessorValueTreeState::ParameterLayout AfxProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The levels are meta parameters because the randomise switch moves them; that switch is a
    // plain bool itself.
    layout.add (makeSwitch (bpId, bpName),
                makeLevel (m24Id, m24Name),
                makeLevel (m12Id, m12Name),
                makeLevel (dryId, dryName),
                makeLevel (p12Id, p12Name),
                makeLevel (p24Id, p24Name),
                makeSwitch (ramdomBtnId, ramdomBtnName),
                makeChoice (lpfComboId, lpfComboName, lpfChoices, lpfChoiceToText),
                makeChoice (hpfComboId, hpfComboName, hpfChoices, hpfChoiceToText));
    return layout;
}
