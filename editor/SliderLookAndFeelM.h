#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The level knobs: one frame of a 101-frame film strip, and a value box that
// is bare text scaled with the knob.
class SliderLookAndFeelM : public juce::LookAndFeel_V4
{
public:
    SliderLookAndFeelM();
    ~SliderLookAndFeelM() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    // The strip frame that shows a knob position; outside 0..100 for positions
    // outside 0..1.
    static int getFrameForPosition (float sliderPosProportional);

    // Side of the square the knob is drawn in for a knob area of this width.
    static int getKnobSize (int width);

    // Height of the value-box font for a value box of this width.
    static float getValueFontHeight (int labelWidth);

    juce::Image knobStrip;
};
