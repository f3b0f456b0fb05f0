#include "editor/FilterComboLookAndFeel.h"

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

int scaledSize (int designSize, float scale)
{
    return (int) std::round ((float) designSize * scale);
}

constexpr int filterSeparatorWidth = 71;
constexpr int filterItemWidth = 90;
}

void ChooserStyle::setColours (juce::LookAndFeel& lookAndFeel)
{
    lookAndFeel.setColour (juce::PopupMenu::backgroundColourId, chooserMenuColour);
    lookAndFeel.setColour (juce::PopupMenu::highlightedBackgroundColourId, chooserHighlightColour);
    lookAndFeel.setColour (juce::TextButton::buttonColourId, chooserButtonColour);
}

void ChooserStyle::drawPopupMenuBackground (juce::Graphics& g, const juce::LookAndFeel& lookAndFeel)
{
    g.fillAll (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId));
}

void ChooserStyle::drawComboBox (juce::Graphics& g, int width, int height, const juce::ComboBox& box)
{
    drawComboBoxArrow (g, width, height, box, chooserArrowThickness, getScale (box));
}

float ChooserStyle::getScale (const juce::ComboBox& box)
{
    return juce::jmin (1.0f, (float) box.getHeight() / chooserDesignHeight);
}

juce::Font ChooserStyle::getFont (const juce::ComboBox& box)
{
    return juce::Font (chooserDesignFontHeight * getScale (box));
}

void ChooserStyle::positionText (const juce::ComboBox& box, juce::Label& label)
{
    const float scale = getScale (box);
    const int inset = scaledSize (chooserDesignTextInset, scale);
    label.setBounds (chooserTextMargin, chooserTextMargin,
                     box.getWidth() - scaledSize (chooserDesignArrowRoom, scale),
                     box.getHeight() - 2 * chooserTextMargin);
    label.setBorderSize ({ chooserTextBorder, inset, chooserTextBorder, inset });
    label.setFont (getFont (box));
}

FilterComboLookAndFeel::FilterComboLookAndFeel()
{
    ChooserStyle::setColours (*this);
}

void FilterComboLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    ChooserStyle::drawPopupMenuBackground (g, *this);
}

void FilterComboLookAndFeel::getIdealPopupMenuItemSize (const juce::String&, bool isSeparator,
                                                        int standardMenuItemHeight, int& idealWidth,
                                                        int& idealHeight)
{
    idealWidth = isSeparator ? filterSeparatorWidth : filterItemWidth;
    idealHeight = getIdealPopupMenuItemHeight (*this, isSeparator, standardMenuItemHeight);
}

void FilterComboLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    ChooserStyle::drawComboBox (g, width, height, box);
}

juce::Font FilterComboLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return ChooserStyle::getFont (box);
}

void FilterComboLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    ChooserStyle::positionText (box, label);
}
