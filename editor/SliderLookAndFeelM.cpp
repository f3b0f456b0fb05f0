#include "editor/SliderLookAndFeelM.h"

#include <cmath>

#include "BinaryData.h"

namespace
{
constexpr int stripFrameCount = 101;
constexpr double framesPerUnitPosition = 100.0;
constexpr float knobDesignSize = 120.0f;

// The value box is designed 60 pixels wide with a 15-pixel font.
constexpr float valueBoxDesignWidth = 60.0f;
constexpr float valueFontDesignHeight = 15.0f;
constexpr float disabledTextAlpha = 0.5f;

const juce::Colour valueTextColour { 0xffffffff };
const juce::String missingPictureText { "No Image" };
}

SliderLookAndFeelM::SliderLookAndFeelM()
{
    knobStrip = juce::ImageCache::getFromMemory (BinaryData::QV_Knob_Rwht_120_png,
                                                 BinaryData::QV_Knob_Rwht_120_pngSize);

    setColour (juce::Slider::thumbColourId, juce::Colours::lightskyblue);
    setColour (juce::Slider::textBoxTextColourId, valueTextColour);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    // The value box hands its outline colour down to the text field it opens
    // for typing, but not the one JUCE draws while that field has the focus.
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
}

SliderLookAndFeelM::~SliderLookAndFeelM() = default;

int SliderLookAndFeelM::getFrameForPosition (float sliderPosProportional)
{
    return (int) std::ceil ((double) sliderPosProportional * framesPerUnitPosition);
}

int SliderLookAndFeelM::getKnobSize (int width)
{
    return (int) ((float) width / knobDesignSize * knobDesignSize);
}

float SliderLookAndFeelM::getValueFontHeight (int labelWidth)
{
    return std::round ((float) labelWidth / valueBoxDesignWidth * valueFontDesignHeight);
}

void SliderLookAndFeelM::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                           float sliderPosProportional, float, float, juce::Slider&)
{
    if (knobStrip.isNull())
    {
        g.setColour (juce::Colours::white);
        const juce::Rectangle<float> area ((float) width * 0.65f * 0.5f + 1.0f, (float) height * 0.5f,
                                           (float) width * 0.35f, (float) height * 0.5f);
        g.drawFittedText (missingPictureText, area.getSmallestIntegerContainer(), juce::Justification::centred, 1);
        return;
    }

    const int frame = getFrameForPosition (sliderPosProportional);
    const int frameHeight = knobStrip.getHeight() / stripFrameCount;
    const int stripWidth = knobStrip.getWidth();
    const int size = getKnobSize (width);

    // A frame outside the strip, or a strip too short for its frames, draws nothing.
    g.drawImage (knobStrip, 0, 0, size, size, 0, frame * frameHeight, stripWidth, frameHeight, false);
}

void SliderLookAndFeelM::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (label.isBeingEdited())
        return;

    const float alpha = label.isEnabled() ? 1.0f : disabledTextAlpha;
    const juce::Font font (getValueFontHeight (label.getWidth()), juce::Font::plain);
    const juce::Colour colour = label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha);

    g.setColour (colour);
    g.setFont (font);
    // The text field opened for typing a value takes the label's font.
    label.setFont (font);

    const auto border = getLabelBorderSize (label);
    const juce::Rectangle<float> textArea ((float) border.getLeft(), (float) border.getTop(),
                                           (float) (label.getWidth() - border.getLeftAndRight()),
                                           (float) (label.getHeight() - border.getTopAndBottom()));
    g.drawText (label.getText(), textArea, label.getJustificationType(), false);
}
