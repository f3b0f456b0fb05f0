#pragma once

// Whether a state's or a preset's XML text is fit for JUCE's XML reader. Both
// come from outside (a host's project, a file passed around), so both go
// through this one check.
//
// The text must be free of zero bytes and strict UTF-8: on malformed sequences
// the reader steps past the end of its text, and looser forms that it decodes
// would be saved back as bytes that fail this check. Its markup must be what
// hasOnlyStateMarkup allows (StateMarkup.h): elements, comments and CDATA
// sections, a bounded number of elements, and none of the markup on which the
// reader can hang or expand entities without bound.
bool isStateText (const char* text, int numBytes);

// The longest text that a state may hold: twice the cap on preset files. A
// state that the effect saves of its own setting is a few kilobytes; one that
// carries a tree taken in from elsewhere stays within this, as that tree is
// installed only if its later saves do (LaterSaves.h).
constexpr int maximumStateTextBytes = 2 * 1024 * 1024;

// Whether a block in JUCE's binary XML wrapping (magic, text length, text,
// zero byte) is whole enough to be parsed, no longer than the cap, and its
// text passes isStateText.
//
// JUCE's XML reader accepts text that ends in the middle of a tag as a
// complete element, so a block cut short (or padded with zeros after a failed
// write) would install a partial tree and reset every parameter it lacks: the
// text must be as long as its header says and followed by the zero byte.
bool isWholeStateBlock (const void* data, int sizeInBytes);
