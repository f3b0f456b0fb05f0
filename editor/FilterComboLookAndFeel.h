#pragma once

#include "editor/ChooserLookAndFeel.h"

// The LPF and HPF choosers: the chooser style with narrow fixed-width menu items.
class FilterComboLookAndFeel : public ChooserLookAndFeel
{
protected:
    int getIdealPopupMenuItemWidth (const juce::String& text, bool isSeparator) const override;
};
