/*
 * Builds the text shown when a preset save fails and shows it in a warning box with one button,
 * without waiting for it; the result of saveFailureMessage is what showSaveFailureBox is given.
 */
#include "editor/SaveFailureBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
const juce::String boxTitle { "Preset not saved" };
const juce::String boxButton { "OK" };
} // namespace

juce::String saveFailureMessage (const juce::File& file, const juce::String& reason)
{
    // The path and the reason each get a paragraph of their own, so a reason such as "The file is
    // read-only." sits between the full path and the closing note.
    return "The preset could not be saved as\n" + file.getFullPathName() + "\n\n" + reason
           + "\n\nAn existing file of that name was left as it was.";
}

void showSaveFailureBox (const juce::String& message)
{
    // Not tied to the window, which may close while the box is open.
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (boxTitle)
                                      .withMessage (message)
                                      .withButton (boxButton),
                                  nullptr);
}
