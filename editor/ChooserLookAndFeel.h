#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The style of the window's choosers: a closed chooser is a bare arrow, its
// popup menu a dark red background without a border. Each chooser's own look
// gives only the widths of its menu items.
class ChooserLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

protected:
    ChooserLookAndFeel();

    // The width of a menu item, whatever the menu's font.
    virtual int getIdealPopupMenuItemWidth (const juce::String& text, bool isSeparator) const = 0;
};
