#include "editor/PresetLookAndFeel.h"

#include "editor/AfxLookAndFeel.h"
#include "editor/FilterComboLookAndFeel.h"

namespace
{
// Names up to this many characters fit the narrow menu.
constexpr int longestNarrowName = 18;
constexpr int narrowItemWidth = 119;
constexpr int wideItemWidth = 190;
}

PresetLookAndFeel::PresetLookAndFeel()
{
    ChooserStyle::setColours (*this);
}

void PresetLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    ChooserStyle::drawPopupMenuBackground (g, *this);
}

void PresetLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    idealWidth = text.length() > longestNarrowName ? wideItemWidth : narrowItemWidth;
    idealHeight = getIdealPopupMenuItemHeight (*this, isSeparator, standardMenuItemHeight);
}

void PresetLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    ChooserStyle::drawComboBox (g, width, height, box);
}

juce::Font PresetLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return ChooserStyle::getFont (box);
}

void PresetLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    ChooserStyle::positionText (box, label);
}
