#include "editor/GenericEditor.h"

#include "processor/AfxProcessor.h"

GenericEditor::GenericEditor (AfxProcessor& processor, juce::AudioProcessorValueTreeState& state)
    : juce::AudioProcessorEditor (processor), afxProcessor (processor), valueTreeState (state)
{
    setSize (afxProcessor.sizeX, afxProcessor.sizeY);
}

GenericEditor::~GenericEditor()
{
    setLookAndFeel (nullptr);
}

void GenericEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }
void GenericEditor::resized() {}
void GenericEditor::timerCallback() {}

void GenericEditor::setUpVoiceSlider (juce::Slider&, juce::LookAndFeel&, std::unique_ptr<SliderAttachment>&, const juce::String&) {}
void GenericEditor::setUpFilterComboBox (juce::ComboBox&, juce::LookAndFeel&, std::unique_ptr<ComboBoxAttachment>&,
                                         const juce::String&, const juce::StringArray&, const juce::String&) {}
