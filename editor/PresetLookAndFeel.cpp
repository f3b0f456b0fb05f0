#include "editor/PresetLookAndFeel.h"

namespace
{
// Names up to this many characters fit the narrow menu.
constexpr int longestNarrowName = 18;
constexpr int narrowItemWidth = 119;
constexpr int wideItemWidth = 190;
}

// Separators too: their text is empty, so they take the narrow width.
int PresetLookAndFeel::getIdealPopupMenuItemWidth (const juce::String& text, bool) const
{
    return text.length() > longestNarrowName ? wideItemWidth : narrowItemWidth;
}
