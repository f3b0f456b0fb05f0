#pragma once

#include <string_view>

#include <juce_core/juce_core.h>

// What one attribute value of a state or preset costs JUCE's XML reader, now
// and once the effect has written it back into a state.
//
// The reader appends each reference, and each run of plain text between two,
// to the value read so far, copying all of it every time: a value costs about
// its length times the number of its references, which grows with the square
// of a value made of nothing but references. Every character counts as an
// escape that is either a reference here or one that the writer will make of
// it (everything but ASCII letters, digits and a few marks), so that a state
// saved from an accepted text is accepted in turn. A value that holds any
// escape is kept short; the escapes of a whole text are counted by the caller.
//
// JUCE reads numbers and flags past leading white space and trims flags at
// both ends, asking the C library what white space is: beyond ASCII that
// depends on the process's locale (and on Windows the library sees only the
// low 16 bits of a character). So a value that the effect reads as a number
// or flag may neither start nor end, ASCII blanks aside, with a character
// that is white space anywhere.
//
// A value of a "base64:" attribute that holds a dot is decoded into a block
// of the size written before the dot, whatever follows: that size must be
// plain digits and no more than the text behind the dot can fill.
class AttributeValueTally
{
public:
    // The longest value, in bytes of UTF-8 once references are read, that may
    // hold an escape: far longer than a preset name or folder (255 characters
    // at most, all of them escapes in the worst case).
    static constexpr int maximumEscapedValueBytes = 16 * 1024;

    // For a value of the attribute of the given name.
    explicit AttributeValueTally (std::string_view attributeName);

    // A character of the value as the reader gives it, and whether a
    // reference spelt it.
    void add (juce::juce_wchar character, bool fromReference);

    // An entity that the reader does not know: it gives the entity's name.
    void addUnknownEntity (const char* name, int length);

    int escapes() const { return escapeCount; }
    bool isWithinBounds() const;

private:
    void noteEnds (juce::juce_wchar character);
    void addToBase64 (juce::juce_wchar character);

    bool isBase64;
    bool readsAsNumber;
    int escapeCount = 0;
    juce::int64 bytes = 0;

    // The first and last characters that are no ASCII blanks.
    bool nonBlankSeen = false;
    juce::juce_wchar firstNonBlank = 0;
    juce::juce_wchar lastNonBlank = 0;

    bool base64SizeIsDigits = true;
    bool base64DotSeen = false;
    juce::int64 base64Size = 0;
    int base64SizeDigits = 0;
    juce::int64 base64Characters = 0;
};
