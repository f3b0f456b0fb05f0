/*
 * Builds the messages for a preset that failed to save or load, and shows them in a warning box.
 * Each message is a lead sentence, the file's full path on the next line, a blank line and then
 * the reason; the show functions only choose the title.
 */
#include "editor/PresetFailureBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
const juce::String saveBoxTitle { "Preset not saved" };
const juce::String loadBoxTitle { "Preset not loaded" };
const juce::String boxButton { "OK" };
const juce::String paragraphBreak { "\n\n" };

juce::String failureMessage (const juce::String& lead, const juce::File& file, const juce::String& reason)
{
    return lead + "\n" + file.getFullPathName() + paragraphBreak + reason;
}

// Opens the box and returns at once; with no callback given, pressing OK only closes it.
void showWarningBox (const juce::String& title, const juce::String& message)
{
    // Not tied to the window, which may close while the box is open.
    juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                      .withIconType (juce::MessageBoxIconType::WarningIcon)
                                      .withTitle (title)
                                      .withMessage (message)
                                      .withButton (boxButton),
                                  nullptr);
}
} // namespace

juce::String saveFailureMessage (const juce::File& file, const juce::String& reason, bool fileExisted)
{
    const auto message = failureMessage ("The preset could not be saved as", file, reason);
    // The note about an existing file is added only when the caller says the file existed, after
    // another blank line.
    return fileExisted ? message + paragraphBreak + "An existing file of that name was left as it was." : message;
}

juce::String loadFailureMessage (const juce::File& file, const juce::String& reason)
{
    return failureMessage ("The preset could not be loaded from", file, reason) + paragraphBreak
           + "The current setting was left as it was.";
}

void showSaveFailureBox (const juce::String& message)
{
    showWarningBox (saveBoxTitle, message);
}

void showLoadFailureBox (const juce::String& message)
{
    showWarningBox (loadBoxTitle, message);
}
