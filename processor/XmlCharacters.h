#pragma once

#include <juce_core/juce_core.h>

// The text with every character that XML cannot hold (controls other than
// tab, line feed and carriage return, surrogate halves, U+FFFE, U+FFFF and
// anything beyond U+10FFFF) replaced by U+FFFD. A file name may hold such
// characters (Linux allows any bytes, NTFS lone surrogates), but a state that
// carries them is not read back.
juce::String withCharactersXmlCanHold (const juce::String& text);
