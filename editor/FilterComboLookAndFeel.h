#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The LPF and HPF choosers: a bare arrow when closed, a dark red popup menu
// with narrow fixed-width items.
class FilterComboLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FilterComboLookAndFeel();

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
};

// The style both chooser look-and-feels share.
namespace ChooserStyle
{
// Sets the chooser popup colours in the look-and-feel's colour table.
void setColours (juce::LookAndFeel& lookAndFeel);

// Fills the popup menu with the chooser menu colour, without a border.
void drawPopupMenuBackground (juce::Graphics& g, const juce::LookAndFeel& lookAndFeel);

// Draws a closed chooser as its arrow alone: no fill, no outline.
void drawComboBox (juce::Graphics& g, int width, int height, const juce::ComboBox& box);

// A chooser laid out smaller than its design height shrinks its text, the
// room left for the arrow and the arrow itself alike, so that it reads as
// the full-size one does; at the design height and above nothing changes.
float getScale (const juce::ComboBox& box);
juce::Font getFont (const juce::ComboBox& box);
void positionText (const juce::ComboBox& box, juce::Label& label);
}
