#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SliderLookAndFeelM : public juce::LookAndFeel_V4
{
};
