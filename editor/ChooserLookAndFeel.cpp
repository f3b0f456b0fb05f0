#include "editor/ChooserLookAndFeel.h"

#include <cmath>

#include "editor/AfxLookAndFeel.h"

namespace
{
const juce::Colour chooserMenuColour { 0xff480111 };
const juce::Colour chooserHighlightColour { 0xff7b001a };
const juce::Colour chooserButtonColour { 0xff113344 };
constexpr float chooserArrowThickness = 3.0f;

// The design of the text beside the arrow, at the chooser's design height.
constexpr float chooserDesignHeight = 32.0f;
constexpr float chooserDesignFontHeight = 16.0f;
constexpr int chooserDesignArrowRoom = 30;
constexpr int chooserDesignTextInset = 5;
constexpr int chooserTextMargin = 1;
constexpr int chooserTextBorder = 1;

// A chooser laid out smaller than its design height shrinks its text, the
// room left for the arrow and the arrow itself alike, so that it reads as
// the full-size one does; at the design height and above nothing changes.
float getScale (const juce::ComboBox& box)
{
    return juce::jmin (1.0f, (float) box.getHeight() / chooserDesignHeight);
}

int scaledSize (int designSize, float scale)
{
    return (int) std::round ((float) designSize * scale);
}
} // namespace

ChooserLookAndFeel::ChooserLookAndFeel()
{
    setColour (juce::PopupMenu::backgroundColourId, chooserMenuColour);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, chooserHighlightColour);
    setColour (juce::TextButton::buttonColourId, chooserButtonColour);
}

void ChooserLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void ChooserLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                    int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    idealWidth = getIdealPopupMenuItemWidth (text, isSeparator);
    idealHeight = getIdealPopupMenuItemHeight (*this, isSeparator, standardMenuItemHeight);
}

void ChooserLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    drawComboBoxArrow (g, width, height, box, chooserArrowThickness, getScale (box));
}

juce::Font ChooserLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return juce::Font (chooserDesignFontHeight * getScale (box));
}

void ChooserLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const float scale = getScale (box);
    const int inset = scaledSize (chooserDesignTextInset, scale);
    label.setBounds (chooserTextMargin, chooserTextMargin,
                     box.getWidth() - scaledSize (chooserDesignArrowRoom, scale),
                     box.getHeight() - 2 * chooserTextMargin);
    label.setBorderSize ({ chooserTextBorder, inset, chooserTextBorder, inset });
    label.setFont (getComboBoxFont (box));
}
