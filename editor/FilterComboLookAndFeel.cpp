/*
 * Gives LPF and HPF chooser menu items fixed widths: 71 for separators, 90 otherwise.
 */
#include "editor/FilterComboLookAndFeel.h"

namespace
{
constexpr int filterSeparatorWidth = 71;
constexpr int filterItemWidth = 90;
}

int FilterComboLookAndFeel::getIdealPopupMenuItemWidth (const juce::String&, bool isSeparator) const
{
    return isSeparator ? filterSeparatorWidth : filterItemWidth;
}
