#include "processor/AttributeValueTally.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace
{
// Besides ASCII letters and digits, the characters that JUCE's XML writer
// puts into a value as they are; it writes every other one as a reference.
constexpr std::string_view marksWrittenAsTheyAre = " .,;:-()_+=?!$#@[]/|*%~{}'\\";

constexpr std::string_view base64Prefix = "base64:";

// The attributes that the effect reads as numbers or flags: a parameter's
// "value", whatever its element, and those of the field children
// (StateFieldChildren.h) but the preset's name and folder.
constexpr std::string_view attributesReadAsNumbers[] = { "value", "changed", "sizeX", "sizeY", "monoInState" };

// The digits of a block size that a plain int holds.
constexpr int maximumBase64SizeDigits = 9;

// Four characters of base 64 carry three bytes.
constexpr int base64BytesPerGroup = 3;
constexpr int base64CharactersPerGroup = 4;

// The characters beyond ASCII that Unicode counts as white space, with those
// it counted once (U+180E) and the byte-order mark, which some C libraries
// take for white space.
constexpr juce::juce_wchar blanksBeyondAscii[] = {
    0x85, 0xa0, 0x1680, 0x180e, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
    0x2008, 0x2009, 0x200a, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000, 0xfeff,
};

constexpr juce::juce_wchar lastOf16Bits = 0xffff;

bool isAsciiBlank (juce::juce_wchar c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// White space for some C library in some locale, and not for all of them.
bool isWideBlank (juce::juce_wchar c)
{
    if (c > lastOf16Bits)
    {
        const auto low = c & lastOf16Bits;
        return isAsciiBlank (low) || isWideBlank (low);
    }

    return std::find (std::begin (blanksBeyondAscii), std::end (blanksBeyondAscii), c) != std::end (blanksBeyondAscii);
}

constexpr size_t asciiCharacters = 0x80;

// Looked up for every character of every value, so a table.
constexpr std::array<bool, asciiCharacters> writtenAsTheyAre = []
{
    std::array<bool, asciiCharacters> table {};
    for (char c = 'a'; c <= 'z'; ++c)
        table[static_cast<size_t> (c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c)
        table[static_cast<size_t> (c)] = true;
    for (char c = '0'; c <= '9'; ++c)
        table[static_cast<size_t> (c)] = true;
    for (const char c : marksWrittenAsTheyAre)
        table[static_cast<size_t> (c)] = true;
    return table;
}();

bool isWrittenAsItIs (juce::juce_wchar c)
{
    const auto code = static_cast<juce::uint32> (c);
    return code < asciiCharacters && writtenAsTheyAre[code];
}
} // namespace

AttributeValueTally::AttributeValueTally (std::string_view attributeName)
    : isBase64 (attributeName.substr (0, base64Prefix.size()) == base64Prefix),
      readsAsNumber (std::find (std::begin (attributesReadAsNumbers), std::end (attributesReadAsNumbers), attributeName)
                     != std::end (attributesReadAsNumbers))
{
}

void AttributeValueTally::add (juce::juce_wchar character, bool fromReference)
{
    if (fromReference || ! isWrittenAsItIs (character))
        ++escapeCount;

    bytes += static_cast<juce::int64> (juce::CharPointer_UTF8::getBytesRequiredFor (character));
    noteEnds (character);

    if (isBase64)
        addToBase64 (character);
}

void AttributeValueTally::addUnknownEntity (const char* name, int length)
{
    ++escapeCount;
    bytes += length;

    for (int i = 0; i < length; ++i)
    {
        const auto character = static_cast<juce::juce_wchar> (name[i]);
        noteEnds (character);
        if (isBase64)
            addToBase64 (character);
    }
}

void AttributeValueTally::noteEnds (juce::juce_wchar character)
{
    if (isAsciiBlank (character))
        return;

    if (! nonBlankSeen)
        firstNonBlank = character;
    lastNonBlank = character;
    nonBlankSeen = true;
}

void AttributeValueTally::addToBase64 (juce::juce_wchar character)
{
    if (base64DotSeen)
        ++base64Characters;
    else if (character == '.')
        base64DotSeen = true;
    else if (character >= '0' && character <= '9' && ++base64SizeDigits <= maximumBase64SizeDigits)
        base64Size = base64Size * 10 + (character - '0');
    else
        base64SizeIsDigits = false;
}

bool AttributeValueTally::isWithinBounds() const
{
    if (escapeCount > 0 && bytes > maximumEscapedValueBytes)
        return false;

    if (readsAsNumber && nonBlankSeen && (isWideBlank (firstNonBlank) || isWideBlank (lastNonBlank)))
        return false;

    if (! isBase64 || ! base64DotSeen)
        return true;

    return base64SizeIsDigits && base64Size * base64CharactersPerGroup <= base64Characters * base64BytesPerGroup;
}
