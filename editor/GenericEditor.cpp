#include "editor/GenericEditor.h"

#include <cmath>

#include "BinaryData.h"
#include "editor/RedrawCatchUp.h"
#include "editor/WindowSize.h"
#include "processor/AfxProcessor.h"
#include "processor/SharedConstants.h"

namespace
{
// The window is designed on 512 x 512 units and scaled by its width.
constexpr float designUnitsPerPixel = 0.001953125f; // 1 / 512
constexpr double squareAspectRatio = 1.0;
constexpr int changedMarkerIntervalMs = 40;

const juce::String versionText { "v1.0.0" };
const juce::String changedMarkerText { "*" };
const juce::String unchangedMarkerText { " " };

const juce::Colour presetOutlineColour { 0xffdbe0e2 };
const juce::Colour presetTextColour { 0xffffffff };
const juce::Colour versionTextColour { 0xff526068 };
const juce::Colour changedMarkerColour { 0xffff9933 };
// The colour at the edge of the background picture, around the design when
// the host keeps the window at a size it cannot take.
const juce::Colour backgroundEdgeColour { 0xff14171b };
constexpr float changedMarkerFontHeight = 16.0f;
// JUCE's own border around a label's text, at the design size.
constexpr int changedMarkerDesignBorderTop = 1;
constexpr int changedMarkerDesignBorderSide = 5;
constexpr float versionFontDesignHeight = 15.0f;
constexpr int valueBoxDesignWidth = 60;
constexpr int valueBoxDesignHeight = 20;

struct DesignBounds
{
    int x, y, width, height;
};

constexpr DesignBounds presetComboBounds { 188, 16, 180, 32 };
constexpr DesignBounds hpfComboBounds { 96, 448, 92, 32 };
constexpr DesignBounds lpfComboBounds { 352, 448, 92, 32 };
constexpr DesignBounds bypassBounds { 32, 80, 84, 20 };
constexpr DesignBounds monoBounds { 396, 80, 84, 20 };
constexpr DesignBounds saveBounds { 158, 16, 30, 32 };
constexpr DesignBounds randomBounds { 240, 246, 32, 32 };
constexpr DesignBounds logoBounds { 384, 16, 96, 32 };
constexpr DesignBounds m24Bounds { 116, 96, 120, 137 };
constexpr DesignBounds p24Bounds { 276, 96, 120, 137 };
constexpr DesignBounds m12Bounds { 68, 248, 120, 137 };
constexpr DesignBounds p12Bounds { 324, 248, 120, 137 };
constexpr DesignBounds dryBounds { 196, 340, 120, 137 };
constexpr DesignBounds versionBounds { 389, 52, 84, 20 };
constexpr DesignBounds changedBounds { 146, 8, 20, 20 };

int scaled (int designValue, float scale)
{
    return (int) std::round ((float) designValue * scale);
}

juce::Rectangle<int> scaled (DesignBounds bounds, float scale)
{
    return { scaled (bounds.x, scale), scaled (bounds.y, scale),
             scaled (bounds.width, scale), scaled (bounds.height, scale) };
}

juce::Rectangle<int> scaled (DesignBounds bounds, float scale, juce::Point<int> origin)
{
    return scaled (bounds, scale) + origin;
}

void setPictures (juce::ImageButton& button, const juce::Image& normal, const juce::Image& over,
                  const juce::Image& down)
{
    button.setImages (true, true, true,
                      normal, 1.0f, juce::Colours::transparentBlack,
                      over, 1.0f, juce::Colours::transparentBlack,
                      down, 1.0f, juce::Colours::transparentBlack,
                      0.0f);
}

juce::Image loadPicture (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
}

GenericEditor::GenericEditor (AfxProcessor& processorToEdit, juce::AudioProcessorValueTreeState& state)
    : juce::AudioProcessorEditor (processorToEdit),
      afxProcessor (processorToEdit),
      valueTreeState (state),
      versionLabel ({}, versionText)
{
    // Opening the window repairs the preset folders and factory presets.
    afxProcessor.manager.presetFolders.initialise();

    // A stored size that is not square (from an older state, a hand-edited
    // project or a host) opens as the largest square inside it: the design is
    // laid out at one scale, and its controls stay on their artwork and within
    // reach.
    const int side = WindowSize::nearestAllowedSide (afxProcessor.sizeX, afxProcessor.sizeY);
    setSize (side, side);
    uiScale = (float) side * designUnitsPerPixel;
    setResizable (true, true);
    setResizeLimits (WindowSize::smallestSide, WindowSize::smallestSide, WindowSize::largestSide,
                     WindowSize::largestSide);
    getConstrainer()->setFixedAspectRatio (squareAspectRatio);

    backgroundImage = loadPicture (BinaryData::FERULON_Back_png, BinaryData::FERULON_Back_pngSize);
    setLookAndFeel (&afxLookAndFeel);

    addAndMakeVisible (bypassButton);
    bypassAttachment = std::make_unique<ButtonAttachment> (valueTreeState, bpId, bypassButton);

    addAndMakeVisible (monoButton);
    monoButton.setLookAndFeel (&monoLookAndFeel);
    monoButton.setToggleState (afxProcessor.monoIn.load (std::memory_order_relaxed), juce::dontSendNotification);
    monoButton.onClick = [this] { afxProcessor.monoIn.store (monoButton.getToggleState(), std::memory_order_relaxed); };

    addAndMakeVisible (logoButton);
    logoButton.setToggleable (true);
    const auto logoOn = loadPicture (BinaryData::Logo_ON_png, BinaryData::Logo_ON_pngSize);
    setPictures (logoButton, loadPicture (BinaryData::Logo_OFF_png, BinaryData::Logo_OFF_pngSize), logoOn, logoOn);
    logoButton.setBounds (scaled (logoBounds, uiScale));

    addAndMakeVisible (randomButton);
    const auto diceOff = loadPicture (BinaryData::RND_OFF_png, BinaryData::RND_OFF_pngSize);
    setPictures (randomButton, diceOff, diceOff, loadPicture (BinaryData::RND_ON_png, BinaryData::RND_ON_pngSize));
    randomButton.setBounds (scaled (randomBounds, uiScale));
    randomButton.onClick = [this] { afxProcessor.manager.parameterBlock.randomise(); };

    addAndMakeVisible (saveButton);
    const auto saveOff = loadPicture (BinaryData::Save_OFF_png, BinaryData::Save_OFF_pngSize);
    setPictures (saveButton, saveOff, saveOff, loadPicture (BinaryData::Save_ON_png, BinaryData::Save_ON_pngSize));
    saveButton.setBounds (scaled (saveBounds, uiScale));
    saveButton.onClick = [this] { savePresetAs(); };

    setUpVoiceSlider (m24Slider, sliderLookAndFeel, m24Attachment, m24Id);
    setUpVoiceSlider (m12Slider, sliderLookAndFeel, m12Attachment, m12Id);
    setUpVoiceSlider (drySlider, sliderLookAndFeel, dryAttachment, dryId);
    setUpVoiceSlider (p12Slider, sliderLookAndFeel, p12Attachment, p12Id);
    setUpVoiceSlider (p24Slider, sliderLookAndFeel, p24Attachment, p24Id);

    addAndMakeVisible (versionLabel);
    versionLabel.setColour (juce::Label::textColourId, versionTextColour);

    addAndMakeVisible (changedLabel);
    changedLabel.setColour (juce::Label::textColourId, changedMarkerColour);
    changedLabel.setFont (juce::Font (changedMarkerFontHeight, juce::Font::bold));
    // It lies over the save button's corner, which must stay clickable.
    changedLabel.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (presetComboBox);
    presetComboBox.setColour (juce::ComboBox::outlineColourId, presetOutlineColour);
    presetComboBox.setColour (juce::ComboBox::textColourId, presetTextColour);
    presetComboBox.setJustificationType (juce::Justification::centred);
    presetComboBox.clear (juce::dontSendNotification);
    presetComboBox.setTextWhenNothingSelected ("Select Preset");
    presetComboBox.setLookAndFeel (&presetLookAndFeel);
    buildPresetMenu();
    showCurrentPreset();
    // Installed last, so that opening the window loads no preset.
    presetComboBox.onChange = [this] { presetComboChanged(); };

    setUpFilterComboBox (lpfComboBox, filterComboLookAndFeel, lpfAttachment, lpfComboId, lpfChoices, "select LPF");
    setUpFilterComboBox (hpfComboBox, filterComboLookAndFeel, hpfAttachment, hpfComboId, hpfChoices, "select HPF");

    startTimer (changedMarkerIntervalMs);
}

GenericEditor::~GenericEditor()
{
    // The look-and-feel objects are members: no child may still refer to them
    // when they go.
    setLookAndFeel (nullptr);
}

void GenericEditor::paint (juce::Graphics& g)
{
    if (designArea != getLocalBounds())
        g.fillAll (backgroundEdgeColour);

    g.drawImageAt (backgroundImage.rescaled (designArea.getWidth(), designArea.getHeight(),
                                             juce::Graphics::highResamplingQuality),
                   designArea.getX(), designArea.getY());
}

// The sizes the window gives itself (the one the constructor sets, a
// restored one, and what its resizer or a host that asks first gives) are
// taken as they are, and they are the processor's stored size. Any other size
// the window cannot take was set by a host that did not ask.
bool GenericEditor::isSizeImposedByHost() const
{
    const bool isStoredSize = getWidth() == afxProcessor.sizeX && getHeight() == afxProcessor.sizeY;
    return ! isStoredSize && ! WindowSize::isAllowed (getWidth(), getHeight());
}

// JUCE's VST3 wrapper scales the window by the host's scale factor and gives
// the host whole pixels; laying the window out in the frame the host then
// gives it can round its side up by a pixel (512 at a scale of 1.3 asks for
// 666, which lays the window out at 513). So the sizes are compared in the
// frame's pixels: the frame may hold the window's own size.
bool GenericEditor::isStoredSizeRoundedByFrame() const
{
    const auto* frame = getParentComponent();
    const juce::Rectangle<int> storedSize (afxProcessor.sizeX, afxProcessor.sizeY);
    if (frame == nullptr || getLocalBounds() == storedSize)
        return false;

    const auto frameSize = frame->getLocalBounds();
    return frame->getLocalArea (this, storedSize).withZeroOrigin() == frameSize
           && getLocalArea (frame, frameSize).withZeroOrigin() == getLocalBounds();
}

// JUCE's VST3 wrapper passes the window's own resizes on to the host; the
// host then either takes the new size or keeps its own.
juce::Rectangle<int> GenericEditor::askHostForAllowedSize()
{
    if (! isSizeImposedByHost())
        return getLocalBounds();

    const int side = WindowSize::nearestAllowedSide (getWidth(), getHeight());
    setSize (side, side);

    // A host that kept its size, or answers later, leaves its frame as it
    // was: laid out again, the frame puts the window back into it.
    auto* frame = getParentComponent();
    if (frame != nullptr && frame->getLocalArea (this, getLocalBounds()).withZeroOrigin() != frame->getLocalBounds())
        frame->resized();

    return { side, side };
}

// In the standalone program the window takes its content's whole area, as it
// takes a size that a host imposes: letterboxed, and the nearest size it takes
// asked for once, which the content passes on to the window manager.
bool GenericEditor::takeStandaloneArea()
{
    if (! juce::JUCEApplicationBase::isStandaloneApp())
        return false;

    const auto area = standaloneContentArea.changedArea();
    if (! area.has_value() || *area == getBounds())
        return false;

    setBounds (*area);
    return true;
}

void GenericEditor::parentHierarchyChanged()
{
    standaloneContentArea.contentChanged();
}

void GenericEditor::parentSizeChanged()
{
    takeStandaloneArea();
}

void GenericEditor::resized()
{
    // The standalone program's content has just fitted the window into its
    // new size; the window has been laid out at its whole area instead.
    if (takeStandaloneArea())
        return;

    // The window takes its own size back, a fraction of a pixel of the frame
    // smaller; the host, asking the window's size, then finds its frame's.
    if (isStoredSizeRoundedByFrame())
    {
        setSize (afxProcessor.sizeX, afxProcessor.sizeY);
        return;
    }

    if (isSizeImposedByHost())
    {
        designArea = WindowSize::designAreaWithin (getLocalBounds());
        hostSizeRequest.sizeImposed (getLocalBounds());
    }
    else
    {
        designArea = getLocalBounds();
        afxProcessor.sizeX = getWidth();
        afxProcessor.sizeY = getHeight();
        hostSizeRequest.ownSizeTaken (getLocalBounds());
    }

    // The design area is square: its width scales the design.
    uiScale = (float) designArea.getWidth() * designUnitsPerPixel;
    const auto origin = designArea.getPosition();

    presetComboBox.setBounds (scaled (presetComboBounds, uiScale, origin));
    hpfComboBox.setBounds (scaled (hpfComboBounds, uiScale, origin));
    lpfComboBox.setBounds (scaled (lpfComboBounds, uiScale, origin));
    bypassButton.setBounds (scaled (bypassBounds, uiScale, origin));

    // The mono-input switch only exists for the standalone program, which
    // owns the audio input; in a plug-in the host decides the channels.
    if (juce::JUCEApplicationBase::isStandaloneApp())
        monoButton.setBounds (scaled (monoBounds, uiScale, origin));

    saveButton.setBounds (scaled (saveBounds, uiScale, origin));
    randomButton.setBounds (scaled (randomBounds, uiScale, origin));
    logoButton.setBounds (scaled (logoBounds, uiScale, origin));

    sliderTextBoxWidth = scaled (valueBoxDesignWidth, uiScale);
    sliderTextBoxHeight = scaled (valueBoxDesignHeight, uiScale);

    const auto placeKnob = [this, origin] (juce::Slider& knob, DesignBounds bounds)
    {
        knob.setBounds (scaled (bounds, uiScale, origin));
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, sliderTextBoxWidth, sliderTextBoxHeight);
    };
    placeKnob (m24Slider, m24Bounds);
    placeKnob (p24Slider, p24Bounds);
    placeKnob (m12Slider, m12Bounds);
    placeKnob (p12Slider, p12Bounds);
    placeKnob (drySlider, dryBounds);

    versionLabel.setFont (juce::Font (versionFontDesignHeight * uiScale, juce::Font::plain));
    versionLabel.setBounds (scaled (versionBounds, uiScale, origin));
    // At JUCE's fixed border the marker's text area shrinks to a few pixels
    // in a small window and the star is squeezed into a dot.
    const int markerBorderTop = scaled (changedMarkerDesignBorderTop, uiScale);
    const int markerBorderSide = scaled (changedMarkerDesignBorderSide, uiScale);
    changedLabel.setBorderSize ({ markerBorderTop, markerBorderSide, markerBorderTop, markerBorderSide });
    changedLabel.setBounds (scaled (changedBounds, uiScale, origin));
}

void GenericEditor::timerCallback()
{
    // 2, from a restored state that did not say, counts as changed too.
    const int changed = afxProcessor.changed.load (std::memory_order_relaxed);
    const bool isChanged = changed != 0;
    changedLabel.setText (isChanged ? changedMarkerText : unchangedMarkerText, juce::dontSendNotification);

    if (isChanged && lastSeenChanged == 0)
    {
        // Keep the preset's name on show but drop the selection, so that
        // choosing the same preset again reloads it.
        const int index = presetComboBox.getSelectedItemIndex();
        if (index > 0)
        {
            presetComboBox.setTextWhenNothingSelected (presetComboBox.getItemText (index));
            presetComboBox.setSelectedId (0, juce::dontSendNotification);
        }
    }

    lastSeenChanged = changed;

    // What menus, dialogs and boxes left drawn when they closed, and what
    // keeps the window where the window manager put it. Last: it may close
    // the window.
    catchUpWithRedraws();
}

void GenericEditor::setUpVoiceSlider (juce::Slider& slider, juce::LookAndFeel& knobLook,
                                      std::unique_ptr<SliderAttachment>& attachment, const juce::String& parameterId)
{
    addAndMakeVisible (slider);
    slider.setLookAndFeel (&knobLook);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, sliderTextBoxWidth, sliderTextBoxHeight);
    attachment = std::make_unique<SliderAttachment> (valueTreeState, parameterId, slider);
}

void GenericEditor::setUpFilterComboBox (juce::ComboBox& box, juce::LookAndFeel& boxLook,
                                         std::unique_ptr<ComboBoxAttachment>& attachment,
                                         const juce::String& parameterId, const juce::StringArray& choices,
                                         const juce::String& textWhenNothingSelected)
{
    addAndMakeVisible (box);
    box.setLookAndFeel (&boxLook);
    box.setJustificationType (juce::Justification::centred);
    box.setTextWhenNothingSelected (textWhenNothingSelected);
    box.setTextWhenNoChoicesAvailable ("empty");
    box.clear (juce::dontSendNotification);
    box.addItemList (choices, 1);
    box.setSelectedId (1, juce::dontSendNotification);
    attachment = std::make_unique<ComboBoxAttachment> (valueTreeState, parameterId, box);
}
