#pragma once

#include <juce_core/juce_core.h>

// What a failed Save As tells the user: the file it was meant for and why it
// failed.
juce::String saveFailureMessage (const juce::File& file, const juce::String& reason);

// Shows the message in a warning box that waits for the user without holding
// up the window.
void showSaveFailureBox (const juce::String& message);
