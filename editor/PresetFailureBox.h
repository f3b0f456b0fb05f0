#pragma once

#include <juce_core/juce_core.h>

// What a failed Save As tells the user: the file it was meant for, why it
// failed, and, when a file of that name existed, that it is unharmed.
juce::String saveFailureMessage (const juce::File& file, const juce::String& reason, bool fileExisted);

// What a preset that could not be loaded tells the user: its file and why.
juce::String loadFailureMessage (const juce::File& file, const juce::String& reason);

// Each shows its message in a warning box that waits for the user without
// holding up the window.
void showSaveFailureBox (const juce::String& message);
void showLoadFailureBox (const juce::String& message);
