#pragma once

#include <functional>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/AfxLookAndFeel.h"
#include "editor/FilterComboLookAndFeel.h"
#include "editor/HostSizeRequest.h"
#include "editor/MonoLookAndFeel.h"
#include "editor/PresetFailureBox.h"
#include "editor/PresetGroup.h"
#include "editor/PresetLookAndFeel.h"
#include "editor/SliderLookAndFeelM.h"
#include "editor/StandaloneContentArea.h"

class AfxProcessor;

// The effect's window: five film-strip knobs, the switches, the filter and
// preset choosers, drawn on a 512 x 512 design scaled by the window's width.
class GenericEditor : public juce::AudioProcessorEditor,
                      public juce::ComponentListener,
                      public juce::Timer
{
public:
    GenericEditor (AfxProcessor& processor, juce::AudioProcessorValueTreeState& state);
    ~GenericEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void parentSizeChanged() override;
    void timerCallback() override;

    // Preset menu
    void buildPresetMenu();
    void showCurrentPreset();
    int findPresetItemId (juce::ComboBox& box, juce::String name, juce::String folder) const;

    // Preset loading and Save As
    void presetComboChanged();
    void savePresetAs();
    void writePresetFile (const juce::FileChooser& chooser);
    void writePresetToFile (const juce::File& chosen);
    juce::String createPresetText() const;
    static juce::String presetTextOf (const juce::XmlElement* liveTreeXml);

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    void setUpVoiceSlider (juce::Slider& slider, juce::LookAndFeel& lookAndFeel,
                           std::unique_ptr<SliderAttachment>& attachment, const juce::String& parameterId);
    void setUpFilterComboBox (juce::ComboBox& box, juce::LookAndFeel& lookAndFeel,
                              std::unique_ptr<ComboBoxAttachment>& attachment, const juce::String& parameterId,
                              const juce::StringArray& choices, const juce::String& textWhenNothingSelected);

    // A host may set the window's size without asking first.
    bool isSizeImposedByHost() const;
    bool isStoredSizeRoundedByFrame() const;
    // Gives the window the nearest allowed size, which asks the host for it.
    juce::Rectangle<int> askHostForAllowedSize();
    // In the standalone program: takes the area that the program's content
    // gives it, if that changed; true when that resized the window.
    bool takeStandaloneArea();

public:
    // Members are public to the tests, which check layout and preset
    // behaviour on a real window; nothing else reaches into them.
    AfxProcessor& afxProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;

    AfxLookAndFeel afxLookAndFeel;
    FilterComboLookAndFeel filterComboLookAndFeel;
    MonoLookAndFeel monoLookAndFeel;
    PresetLookAndFeel presetLookAndFeel;
    SliderLookAndFeelM sliderLookAndFeel;

    juce::Image backgroundImage;
    juce::ImageButton saveButton;
    juce::ImageButton randomButton;
    juce::ImageButton logoButton;
    juce::ToggleButton bypassButton;
    std::unique_ptr<ButtonAttachment> bypassAttachment;
    juce::ToggleButton monoButton;
    juce::Slider m24Slider;
    std::unique_ptr<SliderAttachment> m24Attachment;
    juce::Slider m12Slider;
    std::unique_ptr<SliderAttachment> m12Attachment;
    juce::Slider drySlider;
    std::unique_ptr<SliderAttachment> dryAttachment;
    juce::Slider p12Slider;
    std::unique_ptr<SliderAttachment> p12Attachment;
    juce::Slider p24Slider;
    std::unique_ptr<SliderAttachment> p24Attachment;
    juce::ComboBox lpfComboBox;
    std::unique_ptr<ComboBoxAttachment> lpfAttachment;
    juce::ComboBox hpfComboBox;
    std::unique_ptr<ComboBoxAttachment> hpfAttachment;
    juce::ComboBox presetComboBox;
    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::String currentPresetName;
    juce::Array<PresetGroup> presetGroups;
    // Tell the user why a Save As or a load failed; the tests listen here in
    // place of the boxes.
    std::function<void (const juce::String& message)> reportSaveFailure { showSaveFailureBox };
    std::function<void (const juce::String& message)> reportLoadFailure { showLoadFailureBox };
    juce::Label changedLabel;
    // The changed flag as this window's timer last saw it: a window opened on
    // a changed setting sees it rise at its first tick.
    int lastSeenChanged = 0;
    juce::Label versionLabel;
    float uiScale = 1.0f;
    int sliderTextBoxWidth = 1;
    int sliderTextBoxHeight = 1;
    // The part of the window that the design fills: all of it, but for a size
    // imposed by the host that the window cannot take.
    juce::Rectangle<int> designArea;

private:
    HostSizeRequest hostSizeRequest { [this] { return askHostForAllowedSize(); } };
    StandaloneContentArea standaloneContentArea { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericEditor)
};
