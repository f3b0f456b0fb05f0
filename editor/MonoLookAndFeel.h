#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mono-input switch, drawn from its own picture pair by the same rule as
// the bypass switch.
class MonoLookAndFeel : public juce::LookAndFeel_V4
{
public:
    MonoLookAndFeel();
    ~MonoLookAndFeel() override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    juce::Image offImage;
    juce::Image onImage;
};
