#pragma once

#include "editor/ChooserLookAndFeel.h"

// The preset chooser: the chooser style with menu items wide enough for long
// preset names.
class PresetLookAndFeel : public ChooserLookAndFeel
{
protected:
    int getIdealPopupMenuItemWidth (const juce::String& text, bool isSeparator) const override;
};
