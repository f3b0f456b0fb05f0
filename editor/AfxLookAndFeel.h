#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The window's own look: the bypass switch drawn from its picture pair, dark
// blue borderless popup menus and square combo boxes for any child without a
// look of its own.
class AfxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    AfxLookAndFeel();
    ~AfxLookAndFeel() override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;

    juce::Image offImage;
    juce::Image onImage;
};

// Helpers shared by the window's look-and-feels.

// Draws offImage or onImage, by the button's state, scaled to the button's
// width while keeping the pictures' 84 x 20 design proportions.
void drawSwitchPicture (juce::Graphics& g, const juce::ToggleButton& button,
                        const juce::Image& offImage, const juce::Image& onImage);

// Height of a popup menu item: the menu's standard height when it gives one,
// else a tenth of it for separators and 1.3 lines of the menu font for items.
int getIdealPopupMenuItemHeight (juce::LookAndFeel& lookAndFeel, bool isSeparator, int standardMenuItemHeight);

// The downward chevron of a closed combo box, 14 x 5 pixels, ending 13 pixels
// from the right edge, vertically around the middle of the box; all of it
// shrunk by scale for a box drawn smaller than its design.
juce::Path createComboBoxArrow (int width, int height, float scale = 1.0f);

// Strokes the chevron in the box's arrow colour, faded when the box is disabled.
void drawComboBoxArrow (juce::Graphics& g, int width, int height, const juce::ComboBox& box, float thickness,
                        float scale = 1.0f);
