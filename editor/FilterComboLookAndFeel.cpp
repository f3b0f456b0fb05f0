#include "editor/FilterComboLookAndFeel.h"

#include "editor/AfxLookAndFeel.h"

namespace
{
const juce::Colour chooserMenuColour { 0xff480111 };
const juce::Colour chooserHighlightColour { 0xff7b001a };
const juce::Colour chooserButtonColour { 0xff113344 };
constexpr float chooserArrowThickness = 3.0f;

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
    drawComboBoxArrow (g, width, height, box, chooserArrowThickness);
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
